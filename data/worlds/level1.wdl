# Level 1: the yard. The rover starts in an open yard whose west wall holds a
# switch; a closed door east leads to the gate room with its conveyor floor and
# on to the mirror hall, where an emitter's beam reflects between two mirror
# walls under a sky plane; north of the yard a lift shaft climbs to the loft,
# where smoke hangs. The level script (the door, the lift and the belt) is
# hooked on the tagged faces: yard_switch, yard_door, gate_belt, loft_switch.
colormap demo.cmp
gravity 9.8
sky 1 200 10
model crate.mdl
sprite lamp.spr
spare texsets 8
spare objects 24

material ground floorgrid.tex texels=16 flags=0x1
material metal plates.tex texels=32 surface=1 flags=0x1
material brick bricks.tex texels=32
material steel plates.tex texels=32
material switch hazard.tex texels=16 hooked
material door plates.tex texels=32 hooked
material belt conveyor.tex texels=16 scrolling flags=0x1
material mirror mirror.tex texels=16
material sky sky.tex sky
material skyplane sky.tex skyplane
material roof paints.tex draw=solid frame=0

sector yard
  corners 0 0  12 0  12 10  0 10
  heights 0 6
  light 0.7
  floor ground
  ceiling sky
  walls brick
  wall 3 switch
  tag wall 3 yard_switch
end
sector gate
  corners 12 3  16 3  16 7  12 7
  heights 0 3.5
  light 0.5
  floor belt
  ceiling roof
  walls steel
  tag floor gate_belt
end
sector hall
  corners 16 0  24 0  24 10  16 10
  heights 0 4
  light 0.6
  floor metal
  ceiling skyplane
  walls brick
  wall 0 mirror
  wall 1 mirror
end
sector shaft
  corners 4 10  8 10  8 14  4 14
  heights 0 9
  light 0.4
  floor ground
  ceiling roof
  walls steel
end
sector loft
  corners 4 14  8 14  8 18  4 18
  heights 3 6
  light 0.5
  floor metal
  ceiling roof
  walls brick
  wall 1 switch
  tag wall 1 loft_switch
end

# Yard wall 1 runs from (12, 0) to (12, 10); wall 2 from (12, 10) to (0, 10).
portal yard 1 gate 3 along=3.5,6.5 span=0,3 closed blocking material=door,door tag=yard_door,gate_door
portal gate 1 hall 3 along=1,3 span=0,3
portal yard 2 shaft 0 along=4,8 span=0,4
portal shaft 2 loft 0 span=3,6

# The player is the persistent world's rover. The lift is a class-7 crate that
# bodies stand on (flag 0x40): from just below the shaft's floor to the loft's.
template lift none class=blocker group=3 flags=0x40 motion=mover model=crate.mdl radius=0.8 waypoints=2 waypoint=6,12,-0.8,0,0,0 waypoint=6,12,2.2,0,0,0
template door_panel none class=scenery motion=mover waypoints=2 waypoint=12.1,5,0,0,0,0 waypoint=12.1,5,3,0,0,0
template emitter none class=scenery sprite=lamp.spr
template haze none class=cloud texset=smoke.tex points=64 size=0.12 near=0.1 range=1.2 classflags=0x4

object player_rover player 2 5 0.5 0 -90 0 yard
object lift lift 6 12 -0.8 shaft
object door_panel gate_panel 12.1 5 0 gate
object emitter emitter 17 8.5 1.5 0 -140 0 hall
object haze loft_haze 6 16.5 4.5 0 0 0 loft

# The level script (level1.scp): the yard's switch, the door's faces and panel,
# the lift, the belt, the hall (its entry closes the links behind the player)
# and the loft.
program level1.scp
instance level1.scp @yard_switch @yard_door @gate_door @gate_panel @lift @gate_belt @hall @loft
