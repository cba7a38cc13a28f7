# A hall with four neighbours, one per kind of doorway: east open, north a
# player wall (link flags 0x12), west closed but followed by collision (0x2),
# south a grille that collision does not follow. Floors carry face flag 0x1.
colormap demo.cmp
material ground paints.tex draw=solid frame=0 flags=0x1

sector hall
  corners 0 0  4 0  4 4  0 4
  heights 0 3
  floor ground
end
sector east
  corners 4 0  8 0  8 4  4 4
  heights 0 3
  floor ground
end
sector north
  corners 0 4  4 4  4 8  0 8
  heights 0 3
  floor ground
end
sector west
  corners -4 0  0 0  0 4  -4 4
  heights 0 3
  floor ground
end
sector south
  corners 0 -4  4 -4  4 0  0 0
  heights 0 3
  floor ground
end
portal hall 1 east 3 along=1,3 span=0,2
portal hall 2 north 0 along=1,3 span=0,2 flags=0x12
portal hall 3 west 1 along=1,3 span=0,2 flags=0x2
portal hall 0 south 2 along=1,3 span=0,2 blocking
