# The player's walk: a hall with a switch on its west wall, a lift, a sliding
# door before the pool, a pivot door in an alcove, a deadly pit, and alcoves
# whose floors give each jump sound. The scripted
# walk uses the switch, jumps onto the lift and rides it, walks into the pit,
# falls to its death and restarts at its start:
#   worldsim walk.wld --movers --restart --input data/input/walk.inp --frames 600 --fake-clock 33 --trace player
colormap demo.cmp
gravity 9.8
model rover.mdl
model crate.mdl
model door.mdl
spare samples 16
soundset rover.sns
animset rover.ans
spare clips 8
spare texsets 8

# Floors carry face flag 0x1 (what bodies stand on); the alcoves' surface
# kinds choose the jump sounds 37, 38 and 39 (the hall's plain floor gives 36).
material ground floorgrid.tex texels=16 flags=0x1
material metal plates.tex texels=32 surface=1 flags=0x1
material turf grass.tex texels=16 surface=2 flags=0x1
material grit hazard.tex texels=16 surface=4 flags=0x1
material brick bricks.tex texels=32
material switch hazard.tex texels=16
material roof paints.tex draw=solid frame=0
material water paints.tex draw=solid frame=2 flags=0x1

sector hall
  corners 0 0  10 0  10 8  0 8
  heights 0 5
  floor ground
  ceiling roof
  walls brick
  wall 3 switch
  tag wall 3 hall_switch
end
sector pool
  corners 10 0  14 0  14 4  10 4
  heights -2 3
  flags liquid
  floor water
  ceiling roof
  walls brick
end
sector pit
  corners 0 8  10 8  10 12  0 12
  heights -20 5
  flags deadly
  floor ground
  ceiling roof
  walls brick
end
sector metal_alcove
  corners 1 -2  3 -2  3 0  1 0
  heights 0 3
  floor metal
  ceiling roof
  walls brick
end
sector turf_alcove
  corners 4 -2  6 -2  6 0  4 0
  heights 0 3
  floor turf
  ceiling roof
  walls brick
end
sector grit_alcove
  corners 7 -2  9 -2  9 0  7 0
  heights 0 3
  floor grit
  ceiling roof
  walls brick
end
portal hall 1 pool 3 along=0,4 span=0,3
portal hall 2 pit 0 along=0,10 span=0,5
portal hall 0 metal_alcove 2 along=1,3 span=0,3
portal hall 0 turf_alcove 2 along=4,6 span=0,3
portal hall 0 grit_alcove 2 along=7,9 span=0,3

# The switch's script traces every event it gets (flags 0x1).
program switch.scp
instance switch.scp @hall_switch

# The player on the rover: it lands on what is under it (physics 0x40).
# The lift is a class-7 crate that bodies stand on (flag 0x40, its polygons).
template rover none class=player group=1 motion=physics model=rover.mdl radius=0.4 gradius=0.4 mass=1 friction=0.2 gfriction=2 rest=0.1 physflags=0x43 health=100 speed=3 turnrate=90 jump=4 use=0,0.2,0.3 sounds=rover.sns anims=rover.ans
template lift none class=blocker group=3 flags=0x40 motion=mover model=crate.mdl radius=0.8 waypoints=2 waypoint=0.9,5,-0.8,0,0,0 waypoint=0.9,5,0.2,0,0,0
# Doors: class-7 leaves run back and forth by --movers; one slides across the
# pool's doorway, one turns a quarter about its middle in the grit alcove.
template slider none class=blocker group=3 motion=mover model=door.mdl radius=0.7 waypoints=2 waypoint=9.7,1,0,0,90,0 waypoint=9.7,3,0,0,90,0
template pivot none class=blocker group=3 motion=mover model=door.mdl radius=0.7 waypoints=2 waypoint=8,-0.6,0,0,0,0 waypoint=8,-0.6,0,0,90,0
object rover player 2.5 2 0.5 0 90 0 hall
object lift lift 0.9 5 -0.8 hall
object slider pool_door 9.7 1 0 0 90 0 hall
object pivot alcove_door 8 -0.6 0 grit_alcove
