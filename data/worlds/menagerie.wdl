# The menagerie: crawlers and a rover set moving by their initial velocities,
# one crawler dropped from a ledge, one in a pool, a crawler that moves by
# animation, and rooms that sound (ambient loops). Z is up; units are metres.
# World description: docs/formats/world-description.md.

colormap demo.cmp

gravity 9.8   # the downward acceleration
sky 0 0 0
mip_distances 8 16 32 64
detail_distances 10 20 40
texture_distance 30
shading_distance 40

# Floors carry face flag 0x1: the ground drop stands bodies only on such faces.
material floor floorgrid.tex texels=16 flags=0x1
material plates plates.tex texels=32 surface=1 flags=0x1
material bricks bricks.tex texels=32
material rough bricks.tex texels=32 shading=flat texture=affine
material grey paints.tex draw=solid frame=0
material sky grass.tex texels=8 sky

# Sounds: the ambient loops load with the world; the sound sets register the rest.
sample wind_loop.wav load
sample drip_loop.wav load
sample machine_loop.wav load
spare samples 24
soundset crawler.sns
soundset rover.sns
soundset mover.sns
soundset projectile.sns
# Clips load with their animation sets; the models' materials need texture sets.
animset crawler.ans
animset rover.ans
animset lunger.ans
spare clips 16
model crawler.mdl
model rover.mdl
spare texsets 6

# The yard: wind.
sector yard
  corners 0 0  12 0  12 10  0 10
  heights 0 5
  light 0.7 0.2
  ambient wind_loop.wav 0.5
  floor floor
  ceiling sky
  walls bricks
end

# A ledge two metres above the yard's floor, open to it.
sector ledge
  corners 12 3  16 3  16 7  12 7
  heights 2 5
  light 0.6
  floor plates
  ceiling sky
  walls bricks
end

# A pool north of the yard: dripping water.
sector pool
  corners 0 10  6 10  6 14  0 14
  heights -1 4
  light 0.6 0.1
  tint 0 0.1 0.3
  flags liquid
  ambient drip_loop.wav 0.6
  floor plates
  ceiling sky
  walls rough
end

# A machine room south of the yard: pulsing machinery.
sector machines
  corners 0 -6  8 -6  8 0  0 0
  heights 0 3
  light 0.4
  ambient machine_loop.wav 0.5
  floor plates
  ceiling grey
  walls rough
end

portal yard 1 ledge 3 along=3,7 span=2,5
portal yard 2 pool 0 along=6.5,11.5 span=0,3
portal yard 0 machines 2 along=2,6 span=0,2.5

light 6 5 4.5 1 10
light 3 12 3 0.8 6 pool
light 4 -3 2.5 0.8 6 machines

# Bodies with physics flag 0x40 land on what is under them, so walking
# creatures keep a contact and their clips' footsteps sound.
template crawler none class=creature group=1 motion=physics model=crawler.mdl radius=0.4 gradius=0.4 mass=1 friction=0.2 gfriction=0.3 physflags=0x41 sounds=crawler.sns anims=crawler.ans
template rover none class=prop group=1 motion=physics model=rover.mdl radius=0.8 gradius=0.8 mass=4 gfriction=0.3 physflags=0x41 sounds=rover.sns anims=rover.ans
template lunger none class=scenery motion=mover model=crawler.mdl radius=0.4 sounds=mover.sns anims=lunger.ans

object crawler walker 2 2 0.6 velocity=0,1.2,0
object crawler runner 3 7 0.6 0 90 0 velocity=-3,0,0
object crawler dropper 14.5 5 2.4 0 90 0 ledge velocity=-1.5,0,0
object crawler swimmer 3 12 0 pool velocity=0.5,0,0
object rover rover1 8 3 1.0 velocity=0,1.5,0
object lunger lunger1 4 -3 0.4 machines
