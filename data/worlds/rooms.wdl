# Demo rooms: one of every sector, face and link feature worldc knows.
# Z is up; units are metres. World description: docs/formats/world-description.md.

colormap demo.cmp           # the world's own map
colormap glass.cmp          # the office's

gravity 9.8
sky 0 0 0
mip_distances 8 16 32 64
detail_distances 10 20 40
texture_distance 30
shading_distance 40

# Textured sets take texels per unit; paints.tex keeps no coordinates, so its
# materials are drawn solid in one of its five colours.
material floorgrid floorgrid.tex texels=16
material plates plates.tex texels=32 surface=1
material bricks bricks.tex texels=32
material hazard hazard.tex texels=32 surface=2
material switch plates.tex texels=64 hooked level=0.2
material belt conveyor.tex texels=16 scrolling
material rough bricks.tex texels=32 shading=flat texture=affine
material sky grass.tex texels=8 sky
material skyplane grass.tex texels=8 skyplane
material grey paints.tex draw=solid frame=0
material red paints.tex draw=solid frame=1 shading=lit
material glass paints.tex draw=solid frame=3 translucent double
material grille grille.tex texels=32 keyed
material door plates.tex texels=32

# Assets of the objects: the crate and the ball, the lamp's glow and the
# creature's profile. The models' materials are the rooms' own sets; the spare
# set and model take default.tex and default.mdl should one not load.
model crate.mdl
model ball.mdl
sprite lamp.spr
aiprofile creature.aip
spare texsets 1
spare models 1

# The hall: 8 x 6, with a doorway and a grille window in its east wall.
sector hall
  corners 0 0  8 0  8 6  0 6
  heights 0 4
  light 0.6 0.2
  tint 0.05 0.05 0
  floor floorgrid
  ceiling grey
  walls bricks
  wall 0 hazard
  wall 2 switch
  tag floor hall_floor
  tag wall 2 hall_switch
end

# A lower office off the hall's longer east wall, with its own colour map.
sector office
  corners 8 1  12 1  12 5  8 5
  heights 0 3
  light 0.5
  colormap glass.cmp
  flags hooked
  ambient hum.wav 0.4
  floor plates
  ceiling red
  walls bricks
end

# A five-sided pool under the sky, its floor below the hall's.
sector pool
  corners 2 6  6 6  7 8  4 10  1 8
  heights -1 3
  light 0.7 0.1
  tint 0 0.1 0.3
  flags liquid
  box none
  floor plates
  ceiling sky
  walls rough
end

# A deep pit: a player falling in dies; its railing stops players only.
sector pit
  corners -3 1  0 1  0 5  -3 5
  heights -6 4
  light 0.3
  flags deadly
  box -2.5 1.5 -5 -0.5 4.5 3
  floor hazard
  ceiling skyplane
  walls bricks
end

# A closet behind a closed door, and a glasshouse behind a window.
sector closet
  corners 1 -2  3 -2  3 0  1 0
  heights 0 3
  light 0.2
  floor plates
  ceiling grey
  walls grey
end

sector glasshouse
  corners 5 -3  7 -3  7 0  5 0
  heights 0 3.5
  light 0.9 0.1
  floor floorgrid
  ceiling glass
  walls plates
end

# A corridor with a moving belt, far enough to cost some walk distance.
sector corridor
  corners 12 2  16 2  16 4  12 4
  heights 0 2.5
  light 0.5
  floor belt
  ceiling grey
  walls rough
end

# Hall wall 1 runs from (8, 0) to (8, 6); openings are measured along it.
portal hall 1 office 3 along=1.5,2.7 span=0,2.2 tag=hall_door,office_door
portal hall 1 office 3 along=3.5,4.7 span=1,2 blocking material=grille tag=hall_grille,office_grille
portal hall 2 pool 0 along=2.5,5.5 span=0,2.5 attenuation=1
portal hall 3 pit 1 along=1.5,4.5 span=0,3 playerwall
portal hall 0 closet 2 along=1.25,2.75 span=0,2.2 closed blocking material=door,door
portal hall 0 glasshouse 2 along=5.5,6.5 span=1,2.5 blocking material=glass
portal office 1 corridor 3 attenuation=2,0.5

light 4 3 3.5 1 6
light 10 3 2.5 0.8 4
light 14 3 2 0.6 3 corridor

# The closet door's script, worked by the switch on the hall's south wall.
program door.scp
instance door.scp @hall_switch

# Templates: a crate and a ball of modelgen's models, a lamp sprite, a creature
# with its profile, a door that runs along waypoints (read by the movers), and
# a bigger crate that inherits its parent's model.
template crate none class=prop model=crate.mdl
template big_crate crate radius=0.8
template ball none class=prop motion=physics model=ball.mdl
template lamp none class=scenery sprite=lamp.spr light=3
template crawler none class=creature profile=creature.aip model=ball.mdl radius=0.4
template door none class=scenery motion=mover waypoints=2 waypoint=2,-1,1.1,0,0,0 waypoint=2,-1,3.3,0,0,0

# Objects: some are left out at one difficulty (0x1000, 0x2000, 0x4000) or by
# the mode bit (0x8000 with it, 0x10000 without it); a ball floats in the pool.
object crate crate1 2 2 0.5
object big_crate crate2 3 2 0.8 0 45 0 hall flags=0x1000
object crate crate3 4 2 0.5 flags=0x2000
object ball ball1 5 2 1 flags=0x4000
object lamp office_lamp 10 3 2 office flags=0x8000
object lamp corridor_lamp 14 3 2 corridor flags=0x10000
object crawler crawler1 10 2 0.4 0 180 0 office
object door closet_door 2 -1 1.1 closet
object ball pool_ball 4 8 0 pool
