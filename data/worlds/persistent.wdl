# The persistent world: loaded once before the first level and kept across
# levels (the engine's fixed name persistent.wld). It holds no geometry or
# objects, only what every level shares: the player's rover template with its
# model, sound set and animation set, and the creatures, projectiles, impacts,
# explosions and pick-ups below.
colormap demo.cmp
model rover.mdl
spare models 4
spare samples 24
soundset rover.sns
animset rover.ans
spare clips 24
spare texsets 8

# The player on the rover: a physics body that lands on what is under it
# (0x40), walks by its thrust (0x2) under gravity (0x1), aims its head and
# reaches 0.6 ahead from a little above its centre.
template player_rover none class=player group=1 motion=physics model=rover.mdl radius=0.4 gradius=0.4 mass=1 friction=0.2 gfriction=2 rest=0.1 physflags=0x43 health=100 speed=3 turnrate=90 jump=4 use=0,0.2,0.3 classflags=0x1 aimmin=-45 aimmax=45 sounds=rover.sns anims=rover.ans

# The game's own script (game.scp), and the programs of the item kinds' scripts
# (items.itm makes their instances when it defines the kinds).
program game.scp
program medkit.scp
program blaster.scp
program dart_gun.scp
program launcher.scp
program zapper.scp
instance game.scp
spare instances 8

model crawler.mdl
model drum.mdl
model ball.mdl
model crate.mdl
model skitter.mdl
model drone.mdl
sprite spark.spr
sprite blast.spr
aiprofile guard.aip
aiprofile timid.aip
aiprofile drone.aip
soundset crawler.sns
soundset skitter.sns
soundset drone.sns
soundset projectile.sns
animset crawler.ans
animset skitter.ans
animset drone.ans

# The guard (crawler model) walks (gravity), the skitter is small and quick, the drone hovers
# as a free mover (physics flag 0x2000, no gravity).
template guard none class=creature group=1 motion=physics model=crawler.mdl radius=0.4 gradius=0.4 mass=1 friction=0.2 gfriction=2 physflags=0x1 health=20 speed=2.5 turnrate=120 jump=3 sounds=crawler.sns anims=crawler.ans profile=guard.aip eye=0,0.2,0.3
template skitter none class=creature group=1 motion=physics model=skitter.mdl radius=0.25 gradius=0.25 mass=0.5 friction=0.2 gfriction=2 physflags=0x1 health=8 speed=4 turnrate=240 jump=2 sounds=skitter.sns anims=skitter.ans profile=timid.aip
template drone none class=creature group=1 motion=physics model=drone.mdl radius=0.35 gradius=0.35 mass=0.8 friction=1.5 physflags=0x2000 health=12 speed=2 turnrate=90 sounds=drone.sns anims=drone.ans profile=drone.aip

# Impacts, trails and debris.
template spark none class=temporary sprite=spark.spr life=0.3
template trail_spark none class=temporary sprite=spark.spr life=0.5
template debris none class=temporary group=1 motion=physics sprite=spark.spr radius=0.08 mass=0.1 physflags=0x21 velocity=0,3,2 life=2
# Explosions: the flash lives 1 s and goes off 0.2 s in (0.8 s left), glows
# up and down, hurts and pushes within its radius and throws four pieces.
# Smoke thrown up by the blasts: a growing cloud whose puffs darken as it ages,
# thinned once at the end of its 1.2 s, then gone.
template smoke none class=cloud texset=smoke.tex points=40 size=0.15 near=0.1 range=0.5 speed=0.8 classflags=0x2d decay=0.1 life=1.2
template blast none class=explosion sprite=blast.spr light=4 life=1 fuse=0.8 damage=6 range=3 push=4 glow=3 dmgkind=1 debris=smoke debris=debris debris=debris debris=debris
template drum_blast none class=explosion sprite=blast.spr light=5 life=1.2 fuse=1.0 damage=10 range=4 push=6 glow=4 dmgkind=1 debris=smoke debris=debris debris=debris debris=debris
# A barrel (drum model): a creature without a profile that bursts into a blast when it dies.
template barrel none class=creature group=1 motion=physics model=drum.mdl radius=0.45 gradius=0.45 mass=3 gfriction=2 physflags=0x4001 health=2 classflags=0x20 spawn=drum_blast
template small_blast none class=explosion sprite=blast.spr light=2 life=0.5 fuse=0.4 damage=3 range=1.5 push=2 classflags=0x40

# One projectile of each family (class flags, docs/formats/object-keys.md):
# a straight ray with a trail, a jagged ray, a grenade that bounces and
# explodes when its life ends, a proximity mine, a sticky dart, a shootable
# rocket, a warning shot, a noisy flyer and a shot whose power decays.
template ray none class=projectile radius=0 classflags=0xE000 damage=4 range=30 trail=trail_spark size=0.75 decay=0.1 powerfloor=1 spawn=spark push=1
template zap none class=projectile radius=0 classflags=0x18000 damage=6 range=12 trail=trail_spark size=0.3 jag=0.4 jagangle=25 spawn=spark
template grenade none class=projectile group=1 motion=physics sprite=spark.spr radius=0.1 mass=0.3 physflags=0x21 velocity=0,7,3 life=2.5 classflags=0x80501 damage=1 spawn=blast sounds=projectile.sns
template mine none class=projectile group=1 motion=physics model=ball.mdl radius=0.15 mass=1 physflags=0x1 velocity=0,2,1 classflags=0x1005 spawn=blast sounds=projectile.sns
template dart none class=projectile group=1 motion=physics sprite=spark.spr radius=0.05 mass=0.05 velocity=0,14,0 life=8 classflags=0x881 damage=1 sounds=projectile.sns
template rocket none class=projectile group=1 motion=physics sprite=spark.spr radius=0.12 mass=0.5 velocity=0,9,0 life=4 classflags=0x30D damage=2 spawn=small_blast impact2=small_blast sounds=projectile.sns
template warning_shot none class=projectile group=1 motion=physics sprite=spark.spr radius=0.05 mass=0.05 velocity=0,12,0 life=3 classflags=0x200009 damage=2 spawn=spark impact2=spark
template flyer none class=projectile group=1 motion=physics sprite=spark.spr radius=0.08 mass=0.1 velocity=0,6,0 life=5 classflags=0x4000D damage=2 spawn=spark impact2=spark sounds=projectile.sns
template fading none class=projectile group=1 motion=physics sprite=spark.spr radius=0.05 mass=0.05 velocity=0,10,0 life=3 classflags=0x400D damage=6 decay=2 powerfloor=1 spawn=spark impact2=spark

# Pick-ups: a crystal that comes back 5 s after it is taken, fuel that lies
# for 60 s once, and a med pack whose script (medkit.scp) takes it on touch.
template crystal none class=pickup group=1 sprite=spark.spr radius=0.3 classflags=0x2 respawn=5
template fuel_can none class=pickup group=1 model=crate.mdl radius=0.3 life=60
template med_pack none class=pickup group=1 model=crate.mdl radius=0.3 script=medkit.scp
