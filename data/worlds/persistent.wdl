# The persistent world: loaded once when the engine starts, before any level;
# its templates and scripts outlive the levels.
colormap demo.cmp
model rover.mdl
spare texsets 8

template player_rover none class=player group=1 motion=physics model=rover.mdl radius=0.4 gradius=0.4 mass=1 friction=0.2 gfriction=2 rest=0.1 physflags=0x3 health=100 speed=3 turnrate=90 jump=4
