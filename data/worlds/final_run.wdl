# The final mission: a court with a fuel can and a crystal in a row.
# A small world of the final mission (missions/campaign.msn); the rover starts
# at the court's west side.
colormap demo.cmp
gravity 9.8
spare texsets 8
spare objects 16

material ground floorgrid.tex texels=16 flags=0x1
material brick bricks.tex texels=32
material roof paints.tex draw=solid frame=0

sector court
  corners 0 0  12 0  12 10  0 10
  heights 0 5
  light 0.7
  floor ground
  ceiling roof
  walls brick
end

object player_rover player 2 5 0.5 0 -90 0 court
object fuel_can fuel1 6 5 0.4
object crystal crystal1 10 5 0.4

# The mission script (final_run.scp).
program final_run.scp
instance final_run.scp @player @fuel1 @crystal1
