colormap demo.cmp
material m plates.tex texels=16
material g grille.tex keyed
sector a
 corners 0 0 1 0 1 1 0 1
 heights 0 1
 floor m
 walls m
 tag wall 0 w
end
sector b
 corners 1 0 2 0 2 1 1 1
 heights 0 1
 box none
end
portal a 1 b 3 along=0.25,0.75 span=0,0.8 tag=x,y
portal a 1 b 3 along=0.8,0.95 span=0.2,0.6 blocking material=g
light 0.5 0.5 0.9 1 2
object t o 0.5 0.5 0.1 k=@b
instance p.scr @w
spare objects 2
