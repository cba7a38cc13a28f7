# The game script commands' test world: one room with the rover and the
# script that uses every command once (scripts/dialogue.scp).
colormap demo.cmp
gravity 9.8
spare objects 8

material ground floorgrid.tex texels=16 flags=0x1
material brick bricks.tex texels=32
material roof paints.tex draw=solid frame=0

sector room
  corners 0 0  8 0  8 8  0 8
  heights 0 4
  light 0.7
  floor ground
  ceiling roof
  walls brick
end

object player_rover player 4 4 0.5 0 0 0 room

program dialogue.scp
instance dialogue.scp @player
