# The player's walk: a hall with a lift, a pool and a pit whose floor kills.
# The player walks in, falls into the pit and restarts at its start:
#   worldsim walk.wld --movers --restart --input data/input/walk.inp --frames 600 --fake-clock 33 --trace player
colormap demo.cmp
gravity 9.8
model crate.mdl
spare texsets 8

material ground floorgrid.tex texels=16 flags=0x1
material brick bricks.tex texels=32
material roof paints.tex draw=solid frame=0
material water paints.tex draw=solid frame=2 flags=0x1

sector hall
  corners 0 0  10 0  10 8  0 8
  heights 0 5
  floor ground
  ceiling roof
  walls brick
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
portal hall 1 pool 3 along=0,4 span=0,3
portal hall 2 pit 0 along=0,10 span=0,5

template rover none class=player group=1 motion=physics model=crate.mdl radius=0.4 gradius=0.4 mass=1 friction=0.2 gfriction=2 rest=0.1 physflags=0x3 health=100 speed=3 turnrate=90 jump=4
template lift none class=scenery group=1 motion=mover model=crate.mdl radius=0.5 waypoints=2 waypoint=7,2,0.5,0,0,0 waypoint=7,2,3,0,0,0
object rover player 2 2 0.5 hall
object lift lift 7 2 0.5 hall
