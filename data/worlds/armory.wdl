# The armory: one long range, west to east. The rover starts at the west end
# facing east; on its way lies a med pack (the persistent world's template, whose
# script takes it on touch).
colormap demo.cmp
gravity 9.8
sky 0 0 0

material floor floorgrid.tex texels=16 flags=0x1
material bricks bricks.tex texels=32
material roof paints.tex draw=solid frame=0

spare texsets 8
spare models 4
spare sprites 4
spare soundsets 4
spare animsets 2
spare clips 16
spare samples 8
spare objects 120

sector range
  corners 0 0  24 0  24 8  0 8
  heights 0 4
  light 0.7 0.3
  floor floor
  ceiling roof
  walls bricks
end

light 6 4 3.5 1 10
light 18 4 3.5 1 10

object player_rover player 2 4 0.5 0 -90 0 range
object med_pack kit1 6 4 0.3 range
