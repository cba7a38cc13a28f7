# The physics yard: crates dropped onto the floor and onto a ramp (with and
# without re-grounding, physics flag 0x40), bouncing balls, two drums pushed
# along a plain lane and a grip-0.1 lane, and a pool where a buoyant crate
# floats up to the surface. Gravity 9.8 downward. Run:
#   worldsim yard.wld --frames 600 --fake-clock 33
colormap demo.cmp
gravity 9.8
model crate.mdl
model ball.mdl
model drum.mdl
model ramp.mdl
spare texsets 8

material ground floorgrid.tex texels=16 flags=0x1
material ice paints.tex draw=solid frame=1 flags=0x2001
material brick bricks.tex texels=32
material roof paints.tex draw=solid frame=0
material water paints.tex draw=solid frame=2 flags=0x1

sector yard
  corners 0 0  12 0  12 8  0 8
  heights 0 6
  floor ground
  ceiling roof
  walls brick
end
sector lane_plain
  corners 0 8  12 8  12 11  0 11
  heights 0 3
  floor ground
  ceiling roof
  walls brick
end
sector lane_ice
  corners 0 11  12 11  12 14  0 14
  heights 0 3
  floor ice
  ceiling roof
  walls brick
end
sector pool
  corners 12 0  16 0  16 4  12 4
  heights -2 1.5
  flags liquid
  floor water
  ceiling roof
  walls brick
end
portal yard 2 lane_plain 0 along=1,11 span=0,3
portal lane_plain 2 lane_ice 0 along=1,11 span=0,3
portal yard 1 pool 3 along=0,4 span=0,1.5

# Classes that meet the ramp (class 7) in the class-pair matrix: creatures.
template body none class=creature group=1 motion=physics mass=1 friction=0.2 gfriction=2 rest=0.1
template crate body model=crate.mdl radius=0.5 gradius=0.5
template ball none class=prop group=1 motion=physics model=ball.mdl radius=0.3 gradius=0.3 mass=0.5 physflags=0x21
template drum none class=prop group=1 motion=physics model=drum.mdl radius=0.5 gradius=0.5 mass=2 gfriction=1 rest=0.2 physflags=0x41
template ramp none class=blocker group=3 model=ramp.mdl radius=2.2 flags=0x40
template buoy none class=prop group=1 motion=physics model=crate.mdl radius=0.4 gradius=0.4 mass=1 friction=1 physflags=0x1 liquidgrav=-0.5

object ramp ramp 3 4 0 yard
object crate crate_floor 7 2 2 yard physflags=0x41
object crate crate_ramp 2.45 4 2.5 yard physflags=0x41
object crate crate_slide 3.55 4 2.5 yard physflags=0x1 friction=1.5
object ball ball_high 9 3 4 yard
object ball ball_low 10.5 5 2 yard
object drum drum_plain 1 9.5 0.5 lane_plain velocity=6,0,0
object drum drum_ice 1 12.5 0.5 lane_ice velocity=6,0,0
object buoy buoy 14 2 -1 pool
