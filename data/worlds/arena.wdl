# The arena: a hall with a den to the east, an annex and a gallery that close
# a loop of doorways that lose sound (attenuation 1 each way), a closet seen
# through a grille and shut by an opaque door, a pool to the south, a
# class-7 crate, bounce walls in the gallery, two drums (barrels), the guard in the den,
# the skitter in the gallery, the drone in the annex, and pick-ups.
# The player starts at the hall's west end facing east, toward the den.
# Through the grille the closet shows a conveyor floor and an emitter whose
# beam zigzags between its mirror walls; the gallery is open to the sky and
# the annex has a sky-plane ceiling. The arena's script starts the belt and
# lights the beam.
colormap demo.cmp
gravity 9.8
sky 1 200 10
mip_distances 8 16 32 64
detail_distances 10 20 40
texture_distance 30
shading_distance 40

material floor floorgrid.tex texels=16 flags=0x1
material bricks bricks.tex texels=32
material plates plates.tex texels=32
material bouncy plates.tex texels=32 flags=0x4000
material roof paints.tex draw=solid frame=0
material water paints.tex draw=solid frame=2 flags=0x1
material grille grille.tex texels=32 keyed
material door bricks.tex texels=32
material belt conveyor.tex texels=16 scrolling flags=0x1
material mirror mirror.tex texels=16
material sky sky.tex sky
material skyplane sky.tex skyplane

sample alarm.wav load
sprite lamp.spr
spare samples 8
spare texsets 8
spare models 4
spare sprites 4
spare aiprofiles 4
spare soundsets 4
spare animsets 2
spare clips 16
spare objects 200

sector hall
  corners 0 0  16 0  16 10  0 10
  heights 0 4
  light 0.7 0.3
  floor floor
  ceiling roof
  walls bricks
end
sector den
  corners 16 2  24 2  24 8  16 8
  heights 0 3.5
  light 0.6 0.3
  floor floor
  ceiling roof
  walls plates
end
sector annex
  corners 16 8  24 8  24 14  16 14
  heights 0 3.5
  light 0.6 0.3
  floor floor
  ceiling skyplane
  walls plates
end
sector gallery
  corners 0 10  16 10  16 14  0 14
  heights 0 4
  light 0.6 0.3
  floor floor
  ceiling sky
  walls bricks
  wall 2 bouncy
end
sector closet
  corners -6 2  0 2  0 8  -6 8
  heights 0 3
  light 0.5 0.2
  floor belt
  ceiling roof
  walls bricks
  wall 0 mirror
  wall 2 mirror
  tag floor closet_belt
end
sector pool
  corners 0 -6  8 -6  8 0  0 0
  heights -2 4
  light 0.6 0.3
  tint 0 0.1 0.3
  flags liquid
  floor water
  ceiling roof
  walls plates
end

# The loop: hall - den - annex - gallery - hall.
portal hall 1 den 3 along=3,7 attenuation=1
portal den 2 annex 0 along=1,3 attenuation=1
portal annex 3 gallery 1 along=1,3 attenuation=1
portal gallery 0 hall 2 along=2,6 attenuation=1
# The closet: a see-through grille and an opaque door, neither passable.
portal hall 3 closet 1 along=2,4.5 blocking material=grille
portal hall 3 closet 1 along=6,8 closed blocking material=door
portal hall 0 pool 2 along=1,7

light 4 5 3.5 1 8
light 20 5 3 1 6
light 8 12 3.5 1 8

template crate_block none class=blocker group=1 model=crate.mdl radius=0.5
object player_rover player 2 5 0.5 0 -90 0 hall
object guard guard 21 5 0.5 0 90 0 den
object skitter skitter1 4 12.5 0.3 0 180 0 gallery
object drone drone1 20 11 1.5 0 90 0 annex
object barrel drum1 7 5 0.5 hall
object barrel drum2 11 8 0.5 hall
object crate_block crate1 12 2.5 0.5 hall
object crystal crystal1 4 8 0.4 hall
object fuel_can fuel1 4 2 0.4 hall

# The closet's emitter faces a little east of north: its beam bounces off the
# north and south mirrors and ends on the east wall.
template emitter none class=scenery sprite=lamp.spr
object emitter emitter -5 2.5 1.5 0 -20 0 closet
program arena.scp
instance arena.scp @closet_belt @emitter
