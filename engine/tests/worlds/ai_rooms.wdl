# Three rooms in a row (a, b, c) joined by open doorways that lose 1 each
# way, a room shut off from a by a closed door, a long hall that ends in a
# pit five units deep.
colormap demo.cmp
material ground paints.tex draw=solid frame=0 flags=0x1

sector a
  corners 0 0  4 0  4 4  0 4
  heights 0 3
  floor ground
end
sector b
  corners 4 0  8 0  8 4  4 4
  heights 0 3
  floor ground
end
sector c
  corners 8 0  12 0  12 4  8 4
  heights 0 3
  floor ground
end
sector shut
  corners 0 -4  4 -4  4 0  0 0
  heights 0 3
  floor ground
end
sector hall
  corners 0 20  40 20  40 24  0 24
  heights 0 3
  floor ground
end
sector pit
  corners 40 20  44 20  44 24  40 24
  heights -5 3
  floor ground
end
portal a 1 b 3 attenuation=1
portal b 1 c 3 attenuation=1
portal a 0 shut 2 closed
portal hall 1 pit 3
