# Demo grid: 20 x 20 rooms of 4 x 4, each joined to its neighbours by a
# doorway 1.5 wide and 2.2 high. Rooms are grid_<row>_<column>.
colormap demo.cmp
gravity 9.8
mip_distances 8 16 32 64
detail_distances 10 20 40
texture_distance 30
shading_distance 40

material floor floorgrid.tex texels=16
material wall bricks.tex texels=32
material ceiling paints.tex draw=solid frame=0

grid grid rows=20 columns=20 size=4 door=1.5 height=3 doorheight=2.2 light=0.6 floormat=floor wallmat=wall ceilmat=ceiling

light 2 2 2.5 1 5
light 78 78 2.5 1 5
