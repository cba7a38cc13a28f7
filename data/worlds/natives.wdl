# The script natives' test world: two rooms joined by a doorway, and one of
# every object the natives act on. Z is up; units are metres.

colormap demo.cmp
colormap glass.cmp

gravity 9.8
sky_scroll 0.25 0.5 0 0

material floor floorgrid.tex texels=16
material wall bricks.tex texels=32
material switch plates.tex texels=64 hooked level=0.2
material ceiling paints.tex draw=solid frame=0

model crate.mdl
model ball.mdl
model crawler.mdl
aiprofile creature.aip
sample hum_loop.wav
sample alarm.wav
soundset crawler.sns
animset crawler.ans
clip crawler_walk.kfa
spare texsets 2
spare models 2
spare templates 4
spare samples 2
spare clips 2
spare objects 16

sector west
  corners 0 0  6 0  6 6  0 6
  heights 0 3
  light 0.6 0.2
  tint 0.1 0.2 0.3
  floor floor
  ceiling ceiling
  walls wall
  wall 3 switch
  tag wall 3 west_switch
end

sector east
  corners 6 0  12 0  12 6  6 6
  heights 0 3
  light 0.4
  colormap glass.cmp
  floor floor
  ceiling ceiling
  walls wall
end

portal west 1 east 3 along=2,4 span=0,2.2

# The door script, worked by the west room's switch.
program door.scp
instance door.scp @west_switch

template crate none class=prop model=crate.mdl
template ball none class=prop motion=physics model=ball.mdl radius=0.3 mass=2 physflags=0x1
template door none class=scenery motion=mover model=crate.mdl waypoints=2 waypoint=3,5,1,0,0,0 waypoint=3,5,2.5,0,90,0
template crawler none class=creature group=1 motion=physics model=crawler.mdl profile=creature.aip radius=0.4 mass=1 physflags=0x1 health=50 sounds=crawler.sns anims=crawler.ans
template rover none class=player group=1 motion=physics model=crate.mdl radius=0.4 mass=1 physflags=0x1 health=100
template medkit none class=pickup model=ball.mdl radius=0.3 respawn=5
template sparks none class=cloud texset=paints.tex points=8 size=0.2 speed=0.5 near=0.1 range=1

object rover player 2 2 0.4 west
object crate crate1 4 1 0.5 west
object ball ball1 3 3 0.3 west
object door door1 3 5 1 west
object crawler crawler1 9 3 0.4 east
object medkit medkit1 10 1 0.3 east
object sparks sparks1 8 5 1 east
