# Two 4 x 4 rooms, 3 high, joined by a doorway 2 wide and 2 high in the
# middle of their shared wall at x = 4.
colormap demo.cmp

sector west
  corners 0 0  4 0  4 4  0 4
  heights 0 3
  tag floor west_floor
  tag wall 1 west_east_wall
end
sector east
  corners 4 0  8 0  8 4  4 4
  heights 0 3
end
portal west 1 east 3 along=1,3 span=0,2 tag=doorway,doorway_back
