# Two rooms compiled by worldc: a doorway and a see-through grille that blocks,
# a lamp, textured floors.
colormap demo.cmp
material tiles floorgrid.tex texels=16
material brick bricks.tex texels=32
material paint paints.tex draw=solid frame=0
material grille grille.tex keyed

sector west
  corners 0 0  4 0  4 4  0 4
  heights 0 3
  floor tiles
  ceiling paint
  walls brick
end
sector east
  corners 4 0  8 0  8 4  4 4
  heights 0 2.5
  floor tiles
  ceiling paint
  walls brick
end
portal west 1 east 3 along=0.5,1.5 span=0,2.2
portal west 1 east 3 along=2.5,3.5 span=0.5,2 blocking material=grille
light 2 2 2.5 1 5
