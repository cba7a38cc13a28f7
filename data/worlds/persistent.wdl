# The persistent world: loaded once before the first level and kept across
# levels (the engine's fixed name persistent.wld). It holds no geometry or
# objects, only what every level shares: the player's rover template with its
# model, sound set and animation set.
colormap demo.cmp
model rover.mdl
spare models 4
spare samples 16
soundset rover.sns
animset rover.ans
spare clips 8
spare texsets 8

# The player on the rover: a physics body that lands on what is under it
# (0x40), walks by its thrust (0x2) under gravity (0x1), aims its head and
# reaches 0.6 ahead from a little above its centre.
template player_rover none class=player group=1 motion=physics model=rover.mdl radius=0.4 gradius=0.4 mass=1 friction=0.2 gfriction=2 rest=0.1 physflags=0x43 health=100 speed=3 turnrate=90 jump=4 use=0,0.2,0.3 classflags=0x1 aimmin=-45 aimmax=45 sounds=rover.sns anims=rover.ans

# The game's own script (game.scp), and the programs of the item kinds' scripts
# (items.itm makes their instances when it defines the kinds).
program game.scp
program medkit.scp
instance game.scp
spare instances 4
