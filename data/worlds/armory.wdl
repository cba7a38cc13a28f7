# The armory: one long range, west to east. The rover starts at the west end
# facing east with the blaster (armory.scp hands it out); on its way lie a med
# pack (the persistent world's template, whose script takes it on touch) and
# the dart gun, the launcher and the zapper (taken through the level script),
# and down the range stand two barrels to shoot.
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
template dart_gun_pickup none class=pickup group=1 model=crate.mdl radius=0.3
template launcher_pickup none class=pickup group=1 model=crate.mdl radius=0.3
template zapper_pickup none class=pickup group=1 model=crate.mdl radius=0.3

object dart_gun_pickup dart_pick 3.5 4 0.3 range
object med_pack kit1 5 4 0.3 range
object launcher_pickup launcher_pick 6.5 4 0.3 range
object zapper_pickup zapper_pick 8.5 4 0.3 range
object barrel barrel1 14 4 0.5 range
object barrel barrel2 20 4 0.5 range

program armory.scp
instance armory.scp @player @dart_pick @launcher_pick @zapper_pick
