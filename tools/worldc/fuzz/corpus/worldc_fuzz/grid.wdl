colormap demo.cmp
material f floorgrid.tex
grid g rows=2 columns=3 size=4 door=1 height=3 doorheight=2 floormat=f
portal g_0_0 3 g_1_0 1
