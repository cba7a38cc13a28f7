# The gate mission: a court with a fuel can at its far wall.
# A small world of the gate mission (missions/campaign.msn); the rover starts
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
object fuel_can fuel1 10 5 0.4

# The mission script (gate_pass.scp).
program gate_pass.scp
instance gate_pass.scp @player @fuel1
