# The renderer's gallery: four rooms in a portal loop (a, b, c, d), a glass
# window, a keyed grille, a closed door, a tinted pool under its own colour
# map, a fully lit room, a pentagon and a hexagon, sky faces and lamps.
colormap demo.cmp
colormap glass.cmp

gravity 9.8
sky 1 200 8
mip_distances 8 16 32 64
detail_distances 10 20 40
texture_distance 30
shading_distance 40

material floorgrid floorgrid.tex texels=16
material plates plates.tex texels=32
material bricks bricks.tex texels=32
material checker checker.tex texels=16
material rough bricks.tex texels=32 shading=flat texture=affine
material sky sky.tex sky
material skyplane sky.tex skyplane
material grey paints.tex draw=solid frame=0
material red paints.tex draw=solid frame=1 shading=lit
material glass paints.tex draw=solid frame=3 translucent double
material grille grille.tex texels=32 keyed
material door plates.tex texels=32

# The loop.
sector a
  corners 0 0  6 0  6 6  0 6
  heights 0 4
  light 0.5 0.1
  floor floorgrid
  ceiling sky
  walls bricks
end
sector b
  corners 6 0  12 0  12 6  6 6
  heights 0 3.5
  light 0.4
  floor checker
  ceiling grey
  walls plates
end
sector c
  corners 6 6  12 6  12 12  6 12
  heights 0 4
  light 0.45
  floor floorgrid
  ceiling skyplane
  walls rough
end
sector d
  corners 0 6  6 6  6 12  0 12
  heights 0 3
  light 0.35 0.1
  floor checker
  ceiling grey
  walls bricks
end
portal a 1 b 3 along=1,5 span=0,3
portal b 2 c 0 along=1.5,4.5 span=0,3
portal c 3 d 1 along=2,4 span=0,2.5
portal d 0 a 2 along=1,5 span=0,2.8

# Behind a keyed grille, south of b.
sector grilleroom
  corners 6 -4  12 -4  12 0  6 0
  heights 0 3
  light 0.6
  floor plates
  ceiling grey
  walls red
end
portal b 0 grilleroom 2 along=2,4 span=0,2.5 blocking material=grille,grille

# Behind a glass window, east of c.
sector glassroom
  corners 12 8  16 8  16 12  12 12
  heights 0 4
  light 0.55
  floor floorgrid
  ceiling grey
  walls plates
end
portal c 1 glassroom 3 along=2.5,5.5 span=0.8,3 blocking material=glass,glass

# Behind a closed door, west of d.
sector closet
  corners -4 6  0 6  0 12  -4 12
  heights 0 3
  light 0.3
  floor plates
  ceiling grey
  walls bricks
end
portal d 3 closet 1 along=2,4 span=0,2.2 closed blocking material=door,door

# A tinted pool under the glass map, north of d.
sector pool
  corners 0 12  6 12  6 16  0 16
  heights -1 3
  light 0.5
  colormap glass.cmp
  tint 0 0.1 0.3
  flags liquid
  floor checker
  ceiling grey
  walls plates
end
portal d 2 pool 0 along=1,5 span=0,2.5

# Fully lit, north of c.
sector bright
  corners 6 12  12 12  12 16  6 16
  heights 0 3
  light 1 0
  floor floorgrid
  ceiling grey
  walls red
end
portal c 2 bright 0 along=1,5 span=0,3

# A pentagon east of b and a hexagon south of a.
sector pentagon
  corners 12 0  15 -1  17 3  15 7  12 6
  heights 0 3.5
  light 0.45
  floor checker
  ceiling sky
  walls bricks
end
portal b 1 pentagon 4 along=1,5 span=0,3
sector hexagon
  corners 6 0  0 0  -1 -3  1 -6  5 -6  6 -3
  heights 0 3
  light 0.4
  floor floorgrid
  ceiling grey
  walls plates
end
portal a 0 hexagon 0 along=1.5,4.5 span=0,2.5

# Lamps.
light 3 3 3.5 0.6 6
light 9 9 3.5 0.5 6
light 14 3 3 0.5 5
light 3 -3 2.5 0.4 5
light 3 14 2.5 0.4 5
