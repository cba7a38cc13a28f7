# Level 2: the den. The rover starts in an open court with crystals and fuel
# to pick up; east, through a wide arch, guards and a skitter keep a den full
# of barrels; north, a conveyor corridor leads to the mirror hall, where a
# drone hovers and the emitter's beam crosses between two mirror walls under a
# sky plane. Creatures, pick-ups and barrels are the persistent world's
# templates. Tagged for the level script: court_switch, belt_floor.
colormap demo.cmp
gravity 9.8
sky 1 200 10
sprite lamp.spr
spare texsets 8
spare objects 48

material ground floorgrid.tex texels=16 flags=0x1
material grass grass.tex texels=16 surface=2 flags=0x1
material metal plates.tex texels=32 surface=1 flags=0x1
material brick bricks.tex texels=32
material steel plates.tex texels=32
material switch hazard.tex texels=16 hooked
material belt conveyor.tex texels=16 scrolling flags=0x1
material mirror mirror.tex texels=16
material sky sky.tex sky
material skyplane sky.tex skyplane
material roof paints.tex draw=solid frame=0

sector court
  corners 0 0  14 0  14 12  0 12
  heights 0 6
  light 0.7
  floor grass
  ceiling sky
  walls brick
  wall 3 switch
  tag wall 3 court_switch
end
sector den
  corners 14 2  22 2  22 10  14 10
  heights 0 4
  light 0.35
  floor ground
  ceiling roof
  walls steel
end
sector corridor
  corners 5 12  9 12  9 20  5 20
  heights 0 3.5
  light 0.5
  floor belt
  ceiling roof
  walls steel
  tag floor belt_floor
end
sector hall
  corners 1 20  13 20  13 30  1 30
  heights 0 5
  light 0.6
  floor metal
  ceiling skyplane
  walls brick
  wall 1 mirror
  wall 3 mirror
end

# Court wall 1 runs from (14, 0) to (14, 12); wall 2 from (14, 12) to (0, 12).
portal court 1 den 3 along=3,9 span=0,3.5
portal court 2 corridor 0 along=5,9 span=0,3.5
portal corridor 2 hall 0 span=0,3.5 along=0,4

template emitter none class=scenery sprite=lamp.spr
template haze none class=cloud texset=smoke.tex points=64 size=0.12 near=0.1 range=1.2 classflags=0x4

object player_rover player 3 6 0.5 0 -90 0 court
object crystal crystal1 6 3 0.4
object crystal crystal2 10 9 0.4
object fuel_can fuel1 7 17 0.3 corridor
object guard guard1 19 4 0.4 0 90 0 den
object guard guard2 19 8 0.4 0 90 0 den waypoints=2 waypoint=16.5,7.5,0.4 waypoint=20.5,7.5,0.4
object skitter skitter1 17 6 0.3 0 90 0 den
object barrel barrel1 21 3 0.45 den
object barrel barrel2 21 9 0.45 den
object barrel barrel3 15.5 9 0.45 den
object drone drone1 7 26 2 0 180 0 hall
object emitter emitter 2 28 1.5 0 -100 0 hall
object haze hall_haze 11 22 1.5 0 0 0 hall

# The level script (level2.scp): the den (entering it wakes the guards), its
# creatures, the player and the court's crystals. The second guard patrols
# between its two waypoints along the den's north side until the ambush.
program level2.scp
instance level2.scp @den @guard1 @guard2 @skitter1 @player @crystal1 @crystal2
