# The large level's geometry, written once by
#   worldgen maze --rooms 320 --seed 3 -o data/worlds/level3.wdl
# and kept as source: later levels furnish it by hand. Its story:
#   worldsim level3.wld --input data/input/level3.inp --frames 900 --fake-clock 33 --seed 1
# worldgen maze of 320 rooms, seed 3
colormap demo.cmp
gravity 9.8
spare objects 400
material floor floorgrid.tex texels=16 flags=0x1
material pool paints.tex draw=solid frame=2 flags=0x1
material ceiling paints.tex draw=solid frame=0
material wall_ns bricks.tex texels=32
material wall_ew plates.tex texels=32
material glass paints.tex draw=solid frame=3 translucent
material grille grille.tex texels=32 keyed
model ramp.mdl
spare texsets 8
template ramp none class=blocker group=3 model=ramp.mdl radius=2.2 flags=0x40

# Furnishing of r18 and r19, the rooms north of the start: a sky-plane ceiling,
# a conveyor floor (tagged for the level script that starts its scroll) and a
# smoke cloud in r18; an open sky, two mirror walls and a beam emitter in r19,
# whose beam reflects off the south and east mirrors and leaves north into r37.
sky 1 200 8
material sky sky.tex sky
material skyplane sky.tex skyplane
material mirror mirror.tex texels=16
material belt conveyor.tex texels=16 scrolling flags=0x1
sprite lamp.spr
template emitter none class=scenery sprite=lamp.spr
template smoke_column none class=cloud texset=smoke.tex points=48 size=0.12 near=0.05 range=0.6 classflags=0x4
object emitter emitter 5.5 8.5 1.5 0 -143.13 0 r19
object smoke_column smoke 1 8.5 1.5 0 0 0 r18
# The beam puzzle: the traced beam, off both mirrors, strikes a drum standing
# in r37 (its hits happen while the level is drawn).
model drum.mdl
template beam_target none class=prop group=1 model=drum.mdl radius=1.2
object beam_target target 5.85 10.2 0.5 0 0 0 r37

# The player starts in r0 on the persistent world's rover; the guardian, the
# level's boss, waits in r19 in the emitter's light. The level script tells the
# story (level3.scp), the guardian's own script fights it out (guardian.scp).
model crawler.mdl
aiprofile creature.aip
template guardian none class=creature group=1 motion=physics model=crawler.mdl profile=creature.aip radius=0.5 mass=3 physflags=0x41 health=60
object player_rover player 2 2 0.5 0 0 0 r0
object guardian guardian 7.5 6.5 0.8 0 90 0 r19
program level3.scp
program guardian.scp
instance guardian.scp @guardian @player
instance level3.scp @player @guardian @emitter @door_a @door_b @conveyor 0 @target
sector r0
  corners 0 0  4.5 0  4.5 4.25  0 4.25
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r1
  corners 4.5 0  9.5 0  9.5 4.25  4.5 4.25
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r2
  corners 9.5 0  13.5 0  13.5 4.25  9.5 4.25
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r3
  corners 13.5 0  17.75 0  17.75 4.25  13.5 4.25
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r4
  corners 17.75 0  23 0  23 4.25  17.75 4.25
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r5
  corners 23 0  27.5 0  27.5 4.25  23 4.25
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r6
  corners 27.5 0  32.25 0  32.25 4.25  27.5 4.25
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r7
  corners 32.25 0  38.25 0  38.25 4.25  32.25 4.25
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r8
  corners 38.25 0  41.25 0  41.25 4.25  38.25 4.25
  heights 0.25 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r9
  corners 41.25 0  46.25 0  46.25 4.25  41.25 4.25
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r10
  corners 46.25 0  50.25 0  50.25 4.25  46.25 4.25
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r11
  corners 50.25 0  54 0  54 4.25  50.25 4.25
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r12
  corners 54 0  59.25 0  59.25 4.25  54 4.25
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r13
  corners 59.25 0  64.5 0  64.5 4.25  59.25 4.25
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r14
  corners 64.5 0  67.75 0  67.75 4.25  64.5 4.25
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r15
  corners 67.75 0  71.5 0  71.5 4.25  67.75 4.25
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r16
  corners 71.5 0  75.75 0  75.75 4.25  71.5 4.25
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r17
  corners 75.75 0  81.5 0  81.5 4.25  75.75 4.25
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r18
  corners 0 4.25  4.5 4.25  4.5 9.25  0 9.25
  heights 0.5 4.5
  floor belt
  ceiling skyplane
  tag floor conveyor
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r19
  corners 4.5 4.25  9.5 4.25  9.5 9.25  4.5 9.25
  heights 0.25 4.25
  floor floor
  ceiling sky
  wall 0 mirror
  wall 1 mirror
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r20
  corners 9.5 4.25  13.5 4.25  13.5 9.25  9.5 9.25
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r21
  corners 13.5 4.25  17.75 4.25  17.75 9.25  13.5 9.25
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r22
  corners 17.75 4.25  23 4.25  23 9.25  17.75 9.25
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r23
  corners 23 4.25  27.5 4.25  27.5 9.25  23 9.25
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r24
  corners 27.5 4.25  32.25 4.25  32.25 9.25  27.5 9.25
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r25
  corners 32.25 4.25  38.25 4.25  38.25 9.25  32.25 9.25
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r26
  corners 38.25 4.25  41.25 4.25  41.25 9.25  38.25 9.25
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r27
  corners 41.25 4.25  46.25 4.25  46.25 9.25  41.25 9.25
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r28
  corners 46.25 4.25  50.25 4.25  50.25 9.25  46.25 9.25
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r29
  corners 50.25 4.25  54 4.25  54 9.25  50.25 9.25
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r30
  corners 54 4.25  59.25 4.25  59.25 9.25  54 9.25
  heights 0.25 4
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r31
  corners 59.25 4.25  64.5 4.25  64.5 9.25  59.25 9.25
  heights 0.25 2.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r32
  corners 64.5 4.25  67.75 4.25  67.75 9.25  64.5 9.25
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r33
  corners 67.75 4.25  71.5 4.25  71.5 9.25  67.75 9.25
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r34
  corners 71.5 4.25  75.75 4.25  75.75 9.25  71.5 9.25
  heights 0 3.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r35
  corners 75.75 4.25  81.5 4.25  81.5 9.25  75.75 9.25
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r36
  corners 0 9.25  4.5 9.25  4.5 13.25  0 13.25
  heights 0 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r37
  corners 4.5 9.25  9.5 9.25  9.5 13.25  4.5 13.25
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r38
  corners 9.5 9.25  13.5 9.25  13.5 13.25  9.5 13.25
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r39
  corners 13.5 9.25  17.75 9.25  17.75 13.25  13.5 13.25
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r40
  corners 17.75 9.25  23 9.25  23 13.25  17.75 13.25
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r41
  corners 23 9.25  27.5 9.25  27.5 13.25  23 13.25
  heights 0.25 4
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r42
  corners 27.5 9.25  32.25 9.25  32.25 13.25  27.5 13.25
  heights 0.25 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r43
  corners 32.25 9.25  38.25 9.25  38.25 13.25  32.25 13.25
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r44
  corners 38.25 9.25  41.25 9.25  41.25 13.25  38.25 13.25
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r45
  corners 41.25 9.25  46.25 9.25  46.25 13.25  41.25 13.25
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r46
  corners 46.25 9.25  50.25 9.25  50.25 13.25  46.25 13.25
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r47
  corners 50.25 9.25  54 9.25  54 13.25  50.25 13.25
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r48
  corners 54 9.25  59.25 9.25  59.25 13.25  54 13.25
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r49
  corners 59.25 9.25  64.5 9.25  64.5 13.25  59.25 13.25
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r50
  corners 64.5 9.25  67.75 9.25  67.75 13.25  64.5 13.25
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r51
  corners 67.75 9.25  71.5 9.25  71.5 13.25  67.75 13.25
  heights 0 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r52
  corners 71.5 9.25  75.75 9.25  75.75 13.25  71.5 13.25
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r53
  corners 75.75 9.25  81.5 9.25  81.5 13.25  75.75 13.25
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r54
  corners 0 13.25  4.5 13.25  4.5 17  0 17
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r55
  corners 4.5 13.25  9.5 13.25  9.5 17  4.5 17
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r56
  corners 9.5 13.25  13.5 13.25  13.5 17  9.5 17
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r57
  corners 13.5 13.25  17.75 13.25  17.75 17  13.5 17
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r58
  corners 17.75 13.25  23 13.25  23 17  17.75 17
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r59
  corners 23 13.25  27.5 13.25  27.5 17  23 17
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r60
  corners 27.5 13.25  32.25 13.25  32.25 17  27.5 17
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r61
  corners 32.25 13.25  38.25 13.25  38.25 17  32.25 17
  heights 0 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r62
  corners 38.25 13.25  41.25 13.25  41.25 17  38.25 17
  heights 0 3
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r63
  corners 41.25 13.25  46.25 13.25  46.25 17  41.25 17
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r64
  corners 46.25 13.25  50.25 13.25  50.25 17  46.25 17
  heights 0 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r65
  corners 50.25 13.25  54 13.25  54 17  50.25 17
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r66
  corners 54 13.25  59.25 13.25  59.25 17  54 17
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r67
  corners 59.25 13.25  64.5 13.25  64.5 17  59.25 17
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r68
  corners 64.5 13.25  67.75 13.25  67.75 17  64.5 17
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r69
  corners 67.75 13.25  71.5 13.25  71.5 17  67.75 17
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r70
  corners 71.5 13.25  75.75 13.25  75.75 17  71.5 17
  heights 0.25 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r71
  corners 75.75 13.25  81.5 13.25  81.5 17  75.75 17
  heights 0 3.25
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r72
  corners 0 17  4.5 17  4.5 21.5  0 21.5
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r73
  corners 4.5 17  9.5 17  9.5 21.5  4.5 21.5
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r74
  corners 9.5 17  13.5 17  13.5 21.5  9.5 21.5
  heights 0.25 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r75
  corners 13.5 17  17.75 17  17.75 21.5  13.5 21.5
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r76
  corners 17.75 17  23 17  23 21.5  17.75 21.5
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r77
  corners 23 17  27.5 17  27.5 21.5  23 21.5
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r78
  corners 27.5 17  32.25 17  32.25 21.5  27.5 21.5
  heights 0.25 4.25
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r79
  corners 32.25 17  38.25 17  38.25 21.5  32.25 21.5
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r80
  corners 38.25 17  41.25 17  41.25 21.5  38.25 21.5
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r81
  corners 41.25 17  46.25 17  46.25 21.5  41.25 21.5
  heights 0 3
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r82
  corners 46.25 17  50.25 17  50.25 21.5  46.25 21.5
  heights 0.5 3.25
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r83
  corners 50.25 17  54 17  54 21.5  50.25 21.5
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r84
  corners 54 17  59.25 17  59.25 21.5  54 21.5
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r85
  corners 59.25 17  64.5 17  64.5 21.5  59.25 21.5
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r86
  corners 64.5 17  67.75 17  67.75 21.5  64.5 21.5
  heights 0 2.5
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r87
  corners 67.75 17  71.5 17  71.5 21.5  67.75 21.5
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r88
  corners 71.5 17  75.75 17  75.75 21.5  71.5 21.5
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r89
  corners 75.75 17  81.5 17  81.5 21.5  75.75 21.5
  heights 0.25 2.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r90
  corners 0 21.5  4.5 21.5  4.5 27.5  0 27.5
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r91
  corners 4.5 21.5  9.5 21.5  9.5 27.5  4.5 27.5
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r92
  corners 9.5 21.5  13.5 21.5  13.5 27.5  9.5 27.5
  heights 0.25 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r93
  corners 13.5 21.5  17.75 21.5  17.75 27.5  13.5 27.5
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r94
  corners 17.75 21.5  23 21.5  23 27.5  17.75 27.5
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r95
  corners 23 21.5  27.5 21.5  27.5 27.5  23 27.5
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r96
  corners 27.5 21.5  32.25 21.5  32.25 27.5  27.5 27.5
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r97
  corners 32.25 21.5  38.25 21.5  38.25 27.5  32.25 27.5
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r98
  corners 38.25 21.5  41.25 21.5  41.25 27.5  38.25 27.5
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r99
  corners 41.25 21.5  46.25 21.5  46.25 27.5  41.25 27.5
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r100
  corners 46.25 21.5  50.25 21.5  50.25 27.5  46.25 27.5
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r101
  corners 50.25 21.5  54 21.5  54 27.5  50.25 27.5
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r102
  corners 54 21.5  59.25 21.5  59.25 27.5  54 27.5
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r103
  corners 59.25 21.5  64.5 21.5  64.5 27.5  59.25 27.5
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r104
  corners 64.5 21.5  67.75 21.5  67.75 27.5  64.5 27.5
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r105
  corners 67.75 21.5  71.5 21.5  71.5 27.5  67.75 27.5
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r106
  corners 71.5 21.5  75.75 21.5  75.75 27.5  71.5 27.5
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r107
  corners 75.75 21.5  81.5 21.5  81.5 27.5  75.75 27.5
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r108
  corners 0 27.5  4.5 27.5  4.5 32.75  0 32.75
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r109
  corners 4.5 27.5  9.5 27.5  9.5 32.75  4.5 32.75
  heights 0 2.5
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r110
  corners 9.5 27.5  13.5 27.5  13.5 32.75  9.5 32.75
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r111
  corners 13.5 27.5  17.75 27.5  17.75 32.75  13.5 32.75
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r112
  corners 17.75 27.5  23 27.5  23 32.75  17.75 32.75
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r113
  corners 23 27.5  27.5 27.5  27.5 32.75  23 32.75
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r114
  corners 27.5 27.5  32.25 27.5  32.25 32.75  27.5 32.75
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r115
  corners 32.25 27.5  38.25 27.5  38.25 32.75  32.25 32.75
  heights 0.5 3.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r116
  corners 38.25 27.5  41.25 27.5  41.25 32.75  38.25 32.75
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r117
  corners 41.25 27.5  46.25 27.5  46.25 32.75  41.25 32.75
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r118
  corners 46.25 27.5  50.25 27.5  50.25 32.75  46.25 32.75
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r119
  corners 50.25 27.5  54 27.5  54 32.75  50.25 32.75
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r120
  corners 54 27.5  59.25 27.5  59.25 32.75  54 32.75
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r121
  corners 59.25 27.5  64.5 27.5  64.5 32.75  59.25 32.75
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r122
  corners 64.5 27.5  67.75 27.5  67.75 32.75  64.5 32.75
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r123
  corners 67.75 27.5  71.5 27.5  71.5 32.75  67.75 32.75
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r124
  corners 71.5 27.5  75.75 27.5  75.75 32.75  71.5 32.75
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r125
  corners 75.75 27.5  81.5 27.5  81.5 32.75  75.75 32.75
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r126
  corners 0 32.75  4.5 32.75  4.5 37  0 37
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r127
  corners 4.5 32.75  9.5 32.75  9.5 37  4.5 37
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r128
  corners 9.5 32.75  13.5 32.75  13.5 37  9.5 37
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r129
  corners 13.5 32.75  17.75 32.75  17.75 37  13.5 37
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r130
  corners 17.75 32.75  23 32.75  23 37  17.75 37
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r131
  corners 23 32.75  27.5 32.75  27.5 37  23 37
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r132
  corners 27.5 32.75  32.25 32.75  32.25 37  27.5 37
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r133
  corners 32.25 32.75  38.25 32.75  38.25 37  32.25 37
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r134
  corners 38.25 32.75  41.25 32.75  41.25 37  38.25 37
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r135
  corners 41.25 32.75  46.25 32.75  46.25 37  41.25 37
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r136
  corners 46.25 32.75  50.25 32.75  50.25 37  46.25 37
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r137
  corners 50.25 32.75  54 32.75  54 37  50.25 37
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r138
  corners 54 32.75  59.25 32.75  59.25 37  54 37
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r139
  corners 59.25 32.75  64.5 32.75  64.5 37  59.25 37
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r140
  corners 64.5 32.75  67.75 32.75  67.75 37  64.5 37
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r141
  corners 67.75 32.75  71.5 32.75  71.5 37  67.75 37
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r142
  corners 71.5 32.75  75.75 32.75  75.75 37  71.5 37
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r143
  corners 75.75 32.75  81.5 32.75  81.5 37  75.75 37
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r144
  corners 0 37  4.5 37  4.5 40  0 40
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r145
  corners 4.5 37  9.5 37  9.5 40  4.5 40
  heights 0.25 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r146
  corners 9.5 37  13.5 37  13.5 40  9.5 40
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r147
  corners 13.5 37  17.75 37  17.75 40  13.5 40
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r148
  corners 17.75 37  23 37  23 40  17.75 40
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r149
  corners 23 37  27.5 37  27.5 40  23 40
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r150
  corners 27.5 37  32.25 37  32.25 40  27.5 40
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r151
  corners 32.25 37  38.25 37  38.25 40  32.25 40
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r152
  corners 38.25 37  41.25 37  41.25 40  38.25 40
  heights 0 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r153
  corners 41.25 37  46.25 37  46.25 40  41.25 40
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r154
  corners 46.25 37  50.25 37  50.25 40  46.25 40
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r155
  corners 50.25 37  54 37  54 40  50.25 40
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r156
  corners 54 37  59.25 37  59.25 40  54 40
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r157
  corners 59.25 37  64.5 37  64.5 40  59.25 40
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r158
  corners 64.5 37  67.75 37  67.75 40  64.5 40
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r159
  corners 67.75 37  71.5 37  71.5 40  67.75 40
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r160
  corners 71.5 37  75.75 37  75.75 40  71.5 40
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r161
  corners 75.75 37  81.5 37  81.5 40  75.75 40
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r162
  corners 0 40  4.5 40  4.5 44.75  0 44.75
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r163
  corners 4.5 40  9.5 40  9.5 44.75  4.5 44.75
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r164
  corners 9.5 40  13.5 40  13.5 44.75  9.5 44.75
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r165
  corners 13.5 40  17.75 40  17.75 44.75  13.5 44.75
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r166
  corners 17.75 40  23 40  23 44.75  17.75 44.75
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r167
  corners 23 40  27.5 40  27.5 44.75  23 44.75
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r168
  corners 27.5 40  32.25 40  32.25 44.75  27.5 44.75
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r169
  corners 32.25 40  38.25 40  38.25 44.75  32.25 44.75
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r170
  corners 38.25 40  41.25 40  41.25 44.75  38.25 44.75
  heights 0.25 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r171
  corners 41.25 40  46.25 40  46.25 44.75  41.25 44.75
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r172
  corners 46.25 40  50.25 40  50.25 44.75  46.25 44.75
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r173
  corners 50.25 40  54 40  54 44.75  50.25 44.75
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r174
  corners 54 40  59.25 40  59.25 44.75  54 44.75
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r175
  corners 59.25 40  64.5 40  64.5 44.75  59.25 44.75
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r176
  corners 64.5 40  67.75 40  67.75 44.75  64.5 44.75
  heights 0.25 3.5
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r177
  corners 67.75 40  71.5 40  71.5 44.75  67.75 44.75
  heights 0.25 3.25
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r178
  corners 71.5 40  75.75 40  75.75 44.75  71.5 44.75
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r179
  corners 75.75 40  81.5 40  81.5 44.75  75.75 44.75
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r180
  corners 0 44.75  4.5 44.75  4.5 48.5  0 48.5
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r181
  corners 4.5 44.75  9.5 44.75  9.5 48.5  4.5 48.5
  heights 0.25 3.5
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r182
  corners 9.5 44.75  13.5 44.75  13.5 48.5  9.5 48.5
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r183
  corners 13.5 44.75  17.75 44.75  17.75 48.5  13.5 48.5
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r184
  corners 17.75 44.75  23 44.75  23 48.5  17.75 48.5
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r185
  corners 23 44.75  27.5 44.75  27.5 48.5  23 48.5
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r186
  corners 27.5 44.75  32.25 44.75  32.25 48.5  27.5 48.5
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r187
  corners 32.25 44.75  38.25 44.75  38.25 48.5  32.25 48.5
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r188
  corners 38.25 44.75  41.25 44.75  41.25 48.5  38.25 48.5
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r189
  corners 41.25 44.75  46.25 44.75  46.25 48.5  41.25 48.5
  heights 0 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r190
  corners 46.25 44.75  50.25 44.75  50.25 48.5  46.25 48.5
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r191
  corners 50.25 44.75  54 44.75  54 48.5  50.25 48.5
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r192
  corners 54 44.75  59.25 44.75  59.25 48.5  54 48.5
  heights 0 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r193
  corners 59.25 44.75  64.5 44.75  64.5 48.5  59.25 48.5
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r194
  corners 64.5 44.75  67.75 44.75  67.75 48.5  64.5 48.5
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r195
  corners 67.75 44.75  71.5 44.75  71.5 48.5  67.75 48.5
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r196
  corners 71.5 44.75  75.75 44.75  75.75 48.5  71.5 48.5
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r197
  corners 75.75 44.75  81.5 44.75  81.5 48.5  75.75 48.5
  heights 0.5 3.25
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r198
  corners 0 48.5  4.5 48.5  4.5 52.5  0 52.5
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r199
  corners 4.5 48.5  9.5 48.5  9.5 52.5  4.5 52.5
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r200
  corners 9.5 48.5  13.5 48.5  13.5 52.5  9.5 52.5
  heights 0 3
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r201
  corners 13.5 48.5  17.75 48.5  17.75 52.5  13.5 52.5
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r202
  corners 17.75 48.5  23 48.5  23 52.5  17.75 52.5
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r203
  corners 23 48.5  27.5 48.5  27.5 52.5  23 52.5
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r204
  corners 27.5 48.5  32.25 48.5  32.25 52.5  27.5 52.5
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r205
  corners 32.25 48.5  38.25 48.5  38.25 52.5  32.25 52.5
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r206
  corners 38.25 48.5  41.25 48.5  41.25 52.5  38.25 52.5
  heights 0.25 3.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r207
  corners 41.25 48.5  46.25 48.5  46.25 52.5  41.25 52.5
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r208
  corners 46.25 48.5  50.25 48.5  50.25 52.5  46.25 52.5
  heights 0 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r209
  corners 50.25 48.5  54 48.5  54 52.5  50.25 52.5
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r210
  corners 54 48.5  59.25 48.5  59.25 52.5  54 52.5
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r211
  corners 59.25 48.5  64.5 48.5  64.5 52.5  59.25 52.5
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r212
  corners 64.5 48.5  67.75 48.5  67.75 52.5  64.5 52.5
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r213
  corners 67.75 48.5  71.5 48.5  71.5 52.5  67.75 52.5
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r214
  corners 71.5 48.5  75.75 48.5  75.75 52.5  71.5 52.5
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r215
  corners 75.75 48.5  81.5 48.5  81.5 52.5  75.75 52.5
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r216
  corners 0 52.5  4.5 52.5  4.5 56.5  0 56.5
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r217
  corners 4.5 52.5  9.5 52.5  9.5 56.5  4.5 56.5
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r218
  corners 9.5 52.5  13.5 52.5  13.5 56.5  9.5 56.5
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r219
  corners 13.5 52.5  17.75 52.5  17.75 56.5  13.5 56.5
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r220
  corners 17.75 52.5  23 52.5  23 56.5  17.75 56.5
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r221
  corners 23 52.5  27.5 52.5  27.5 56.5  23 56.5
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r222
  corners 27.5 52.5  32.25 52.5  32.25 56.5  27.5 56.5
  heights 0 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r223
  corners 32.25 52.5  38.25 52.5  38.25 56.5  32.25 56.5
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r224
  corners 38.25 52.5  41.25 52.5  41.25 56.5  38.25 56.5
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r225
  corners 41.25 52.5  46.25 52.5  46.25 56.5  41.25 56.5
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r226
  corners 46.25 52.5  50.25 52.5  50.25 56.5  46.25 56.5
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r227
  corners 50.25 52.5  54 52.5  54 56.5  50.25 56.5
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r228
  corners 54 52.5  59.25 52.5  59.25 56.5  54 56.5
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r229
  corners 59.25 52.5  64.5 52.5  64.5 56.5  59.25 56.5
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r230
  corners 64.5 52.5  67.75 52.5  67.75 56.5  64.5 56.5
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r231
  corners 67.75 52.5  71.5 52.5  71.5 56.5  67.75 56.5
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r232
  corners 71.5 52.5  75.75 52.5  75.75 56.5  71.5 56.5
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r233
  corners 75.75 52.5  81.5 52.5  81.5 56.5  75.75 56.5
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r234
  corners 0 56.5  4.5 56.5  4.5 61.25  0 61.25
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r235
  corners 4.5 56.5  9.5 56.5  9.5 61.25  4.5 61.25
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r236
  corners 9.5 56.5  13.5 56.5  13.5 61.25  9.5 61.25
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r237
  corners 13.5 56.5  17.75 56.5  17.75 61.25  13.5 61.25
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r238
  corners 17.75 56.5  23 56.5  23 61.25  17.75 61.25
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r239
  corners 23 56.5  27.5 56.5  27.5 61.25  23 61.25
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r240
  corners 27.5 56.5  32.25 56.5  32.25 61.25  27.5 61.25
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r241
  corners 32.25 56.5  38.25 56.5  38.25 61.25  32.25 61.25
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r242
  corners 38.25 56.5  41.25 56.5  41.25 61.25  38.25 61.25
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r243
  corners 41.25 56.5  46.25 56.5  46.25 61.25  41.25 61.25
  heights 0 3.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r244
  corners 46.25 56.5  50.25 56.5  50.25 61.25  46.25 61.25
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r245
  corners 50.25 56.5  54 56.5  54 61.25  50.25 61.25
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r246
  corners 54 56.5  59.25 56.5  59.25 61.25  54 61.25
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r247
  corners 59.25 56.5  64.5 56.5  64.5 61.25  59.25 61.25
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r248
  corners 64.5 56.5  67.75 56.5  67.75 61.25  64.5 61.25
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r249
  corners 67.75 56.5  71.5 56.5  71.5 61.25  67.75 61.25
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r250
  corners 71.5 56.5  75.75 56.5  75.75 61.25  71.5 61.25
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r251
  corners 75.75 56.5  81.5 56.5  81.5 61.25  75.75 61.25
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r252
  corners 0 61.25  4.5 61.25  4.5 67  0 67
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r253
  corners 4.5 61.25  9.5 61.25  9.5 67  4.5 67
  heights 0.5 3.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r254
  corners 9.5 61.25  13.5 61.25  13.5 67  9.5 67
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r255
  corners 13.5 61.25  17.75 61.25  17.75 67  13.5 67
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r256
  corners 17.75 61.25  23 61.25  23 67  17.75 67
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r257
  corners 23 61.25  27.5 61.25  27.5 67  23 67
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r258
  corners 27.5 61.25  32.25 61.25  32.25 67  27.5 67
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r259
  corners 32.25 61.25  38.25 61.25  38.25 67  32.25 67
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r260
  corners 38.25 61.25  41.25 61.25  41.25 67  38.25 67
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r261
  corners 41.25 61.25  46.25 61.25  46.25 67  41.25 67
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r262
  corners 46.25 61.25  50.25 61.25  50.25 67  46.25 67
  heights 0 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r263
  corners 50.25 61.25  54 61.25  54 67  50.25 67
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r264
  corners 54 61.25  59.25 61.25  59.25 67  54 67
  heights 0.25 4.25
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r265
  corners 59.25 61.25  64.5 61.25  64.5 67  59.25 67
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r266
  corners 64.5 61.25  67.75 61.25  67.75 67  64.5 67
  heights 0.5 4.25
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r267
  corners 67.75 61.25  71.5 61.25  71.5 67  67.75 67
  heights 0.5 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r268
  corners 71.5 61.25  75.75 61.25  75.75 67  71.5 67
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r269
  corners 75.75 61.25  81.5 61.25  81.5 67  75.75 67
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r270
  corners 0 67  4.5 67  4.5 71.75  0 71.75
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r271
  corners 4.5 67  9.5 67  9.5 71.75  4.5 71.75
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r272
  corners 9.5 67  13.5 67  13.5 71.75  9.5 71.75
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r273
  corners 13.5 67  17.75 67  17.75 71.75  13.5 71.75
  heights 0.25 2.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r274
  corners 17.75 67  23 67  23 71.75  17.75 71.75
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r275
  corners 23 67  27.5 67  27.5 71.75  23 71.75
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r276
  corners 27.5 67  32.25 67  32.25 71.75  27.5 71.75
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r277
  corners 32.25 67  38.25 67  38.25 71.75  32.25 71.75
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r278
  corners 38.25 67  41.25 67  41.25 71.75  38.25 71.75
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r279
  corners 41.25 67  46.25 67  46.25 71.75  41.25 71.75
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r280
  corners 46.25 67  50.25 67  50.25 71.75  46.25 71.75
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r281
  corners 50.25 67  54 67  54 71.75  50.25 71.75
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r282
  corners 54 67  59.25 67  59.25 71.75  54 71.75
  heights 0 2.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r283
  corners 59.25 67  64.5 67  64.5 71.75  59.25 71.75
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r284
  corners 64.5 67  67.75 67  67.75 71.75  64.5 71.75
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r285
  corners 67.75 67  71.5 67  71.5 71.75  67.75 71.75
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r286
  corners 71.5 67  75.75 67  75.75 71.75  71.5 71.75
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r287
  corners 75.75 67  81.5 67  81.5 71.75  75.75 71.75
  heights 0.5 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r288
  corners 0 71.75  4.5 71.75  4.5 77.75  0 77.75
  heights 0.25 3.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r289
  corners 4.5 71.75  9.5 71.75  9.5 77.75  4.5 77.75
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r290
  corners 9.5 71.75  13.5 71.75  13.5 77.75  9.5 77.75
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r291
  corners 13.5 71.75  17.75 71.75  17.75 77.75  13.5 77.75
  heights 0.25 2.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r292
  corners 17.75 71.75  23 71.75  23 77.75  17.75 77.75
  heights 0 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r293
  corners 23 71.75  27.5 71.75  27.5 77.75  23 77.75
  heights 0.5 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r294
  corners 27.5 71.75  32.25 71.75  32.25 77.75  27.5 77.75
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r295
  corners 32.25 71.75  38.25 71.75  38.25 77.75  32.25 77.75
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r296
  corners 38.25 71.75  41.25 71.75  41.25 77.75  38.25 77.75
  heights 0 3
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r297
  corners 41.25 71.75  46.25 71.75  46.25 77.75  41.25 77.75
  heights 0.5 4
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r298
  corners 46.25 71.75  50.25 71.75  50.25 77.75  46.25 77.75
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r299
  corners 50.25 71.75  54 71.75  54 77.75  50.25 77.75
  heights 0.5 3.25
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r300
  corners 54 71.75  59.25 71.75  59.25 77.75  54 77.75
  heights 0.25 2.75
  flags liquid
  floor pool
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r301
  corners 59.25 71.75  64.5 71.75  64.5 77.75  59.25 77.75
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r302
  corners 64.5 71.75  67.75 71.75  67.75 77.75  64.5 77.75
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r303
  corners 67.75 71.75  71.5 71.75  71.5 77.75  67.75 77.75
  heights 0 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r304
  corners 71.5 71.75  75.75 71.75  75.75 77.75  71.5 77.75
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r305
  corners 75.75 71.75  81.5 71.75  81.5 77.75  75.75 77.75
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r306
  corners 0 77.75  4.5 77.75  4.5 83  0 83
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r307
  corners 4.5 77.75  9.5 77.75  9.5 83  4.5 83
  heights 0.5 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r308
  corners 9.5 77.75  13.5 77.75  13.5 83  9.5 83
  heights 0 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r309
  corners 13.5 77.75  17.75 77.75  17.75 83  13.5 83
  heights 0.25 4
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r310
  corners 17.75 77.75  23 77.75  23 83  17.75 83
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r311
  corners 23 77.75  27.5 77.75  27.5 83  23 83
  heights 0.25 2.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r312
  corners 27.5 77.75  32.25 77.75  32.25 83  27.5 83
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r313
  corners 32.25 77.75  38.25 77.75  38.25 83  32.25 83
  heights 0.5 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r314
  corners 38.25 77.75  41.25 77.75  41.25 83  38.25 83
  heights 0.5 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r315
  corners 41.25 77.75  46.25 77.75  46.25 83  41.25 83
  heights 0.25 3
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r316
  corners 46.25 77.75  50.25 77.75  50.25 83  46.25 83
  heights 0.25 4.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r317
  corners 50.25 77.75  54 77.75  54 83  50.25 83
  heights 0.25 3.75
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r318
  corners 54 77.75  59.25 77.75  59.25 83  54 83
  heights 0.25 3.25
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
sector r319
  corners 59.25 77.75  64.5 77.75  64.5 83  59.25 83
  heights 0.5 4.5
  floor floor
  ceiling ceiling
  wall 0 wall_ns
  wall 1 wall_ew
  wall 2 wall_ns
  wall 3 wall_ew
end
portal r0 2 r18 0 along=1.5,3 span=0.5,2.5 closed tag=door_a,door_b
portal r18 1 r19 3 along=1.75,3.25 span=0.5,2.7
portal r19 2 r37 0 along=1.75,3.25 span=0.5,2.7
portal r36 1 r37 3 along=1.25,2.75 span=0.5,2.7 blocking material=grille
portal r36 2 r54 0 along=1.5,3 span=0.25,2.45 closed
portal r54 1 r55 3 along=1.125,2.625 span=0.25,2.45
portal r55 1 r56 3 along=1.125,2.625 span=0.25,2.45 playerwall
portal r56 2 r74 0 along=1.25,2.75 span=0.25,2.45
portal r73 1 r74 3 along=1.5,3 span=0.25,2.45
portal r73 2 r91 0 along=1.75,3.25 span=0.5,2.7 playerwall
portal r91 1 r92 3 along=2.25,3.75 span=0.5,2.7
portal r92 2 r110 0 along=1.25,2.75 span=0.5,2.7
portal r110 1 r111 3 along=1.875,3.375 span=0.5,2.7
portal r111 1 r112 3 along=1.875,3.375 span=0.5,2.7 playerwall
portal r112 1 r113 3 along=1.875,3.375 span=0.5,2.7
portal r95 2 r113 0 along=1.5,3 span=0.5,2.7
portal r77 2 r95 0 along=1.5,3 span=0.25,2.45
portal r77 1 r78 3 along=1.5,3 span=0.25,2.45
portal r78 1 r79 3 along=1.5,3 span=0.25,2.45
portal r79 1 r80 3 along=1.5,3 span=0.5,2.7
portal r80 2 r98 0 along=0.75,2.25 span=0.5,2.7
portal r98 1 r99 3 along=2.25,3.75 span=0.5,2.7
portal r81 2 r99 0 along=1.75,3.25 span=0.5,2.7
portal r81 1 r82 3 along=1.5,3 span=0.5,2.7
portal r82 1 r83 3 along=1.5,3 span=0.5,2.7 blocking material=grille
portal r83 1 r84 3 along=1.5,3 span=0.5,2.7
portal r84 2 r102 0 along=1.875,3.375 span=0.5,2.7
portal r102 2 r120 0 along=1.875,3.375 span=0.5,2.7
portal r120 1 r121 3 along=1.875,3.375 span=0.5,2.7
portal r121 1 r122 3 along=1.875,3.375 span=0.5,2.7
portal r122 1 r123 3 along=1.875,3.375 span=0.5,2.7 playerwall
portal r105 2 r123 0 along=1.125,2.625 span=0.5,2.7 blocking material=grille
portal r87 2 r105 0 along=1.125,2.625 span=0.25,2.45 playerwall
portal r87 1 r88 3 along=1.5,3 span=0.5,2.7
portal r88 2 r106 0 along=1.375,2.875 span=0.5,2.7 blocking material=glass
portal r106 2 r124 0 along=1.375,2.875 span=0.5,2.7 closed
portal r124 2 r142 0 along=1.375,2.875 span=0.25,2.45 playerwall
portal r142 2 r160 0 along=1.375,2.875 span=0.25,2.45
portal r159 1 r160 3 along=0.75,2.25 span=0.5,2.7 closed
portal r158 1 r159 3 along=0.75,2.25 span=0.5,2.7 blocking material=glass
portal r157 1 r158 3 along=0.75,2.25 span=0.5,2.7
portal r139 2 r157 0 along=1.875,3.375 span=0.5,2.7 playerwall
portal r139 1 r140 3 along=1.375,2.875 span=0.5,2.7
portal r140 1 r141 3 along=1.375,2.875 span=0.5,2.7
portal r138 1 r139 3 along=1.375,2.875 span=0.5,2.7
portal r137 1 r138 3 along=1.375,2.875 span=0.5,2.5
portal r137 2 r155 0 along=1.125,2.625 span=0.5,2.5
portal r155 1 r156 3 along=0.75,2.25 span=0.5,2.7
portal r156 2 r174 0 along=1.875,3.375 span=0.25,2.45
portal r173 1 r174 3 along=1.625,3.125 span=0.25,2.45
portal r173 2 r191 0 along=1.125,2.625 span=0,2.2 playerwall
portal r191 1 r192 3 along=1.125,2.625 span=0,2.2
portal r192 2 r210 0 along=1.875,3.375 span=0.5,2.7
portal r210 1 r211 3 along=1.25,2.75 span=0.5,2.7 playerwall
portal r211 1 r212 3 along=1.25,2.75 span=0.5,2.7
portal r212 2 r230 0 along=0.875,2.375 span=0.5,2.7 blocking material=grille
portal r229 1 r230 3 along=1.25,2.75 span=0.5,2.7
portal r229 2 r247 0 along=1.875,3.375 span=0.5,2.7
portal r246 1 r247 3 along=1.625,3.125 span=0.5,2.7 playerwall
portal r228 2 r246 0 along=1.875,3.375 span=0.5,2.7
portal r227 1 r228 3 along=1.25,2.75 span=0.25,2.45
portal r209 2 r227 0 along=1.125,2.625 span=0,2.2 playerwall
portal r208 1 r209 3 along=1.25,2.75 span=0,2.2
portal r208 2 r226 0 along=1.25,2.75 span=0.5,2.7
portal r226 2 r244 0 along=1.25,2.75 span=0.5,2.7
portal r244 2 r262 0 along=1.25,2.75 span=0,2.2 playerwall
portal r262 1 r263 3 along=2.125,3.625 span=0.5,2.7
portal r263 1 r264 3 along=2.125,3.625 span=0.5,2.7 closed
portal r264 2 r282 0 along=1.875,3.375 span=0.25,2.45 closed
portal r282 1 r283 3 along=1.625,3.125 span=0.5,2.5
portal r265 2 r283 0 along=1.875,3.375 span=0.5,2.7
portal r265 1 r266 3 along=2.125,3.625 span=0.5,2.7
portal r266 2 r284 0 along=0.875,2.375 span=0.5,2.7 blocking material=glass
portal r284 2 r302 0 along=0.875,2.375 span=0.25,2.45
portal r301 1 r302 3 along=2.25,3.75 span=0.25,2.45
portal r301 2 r319 0 along=1.875,3.375 span=0.5,2.7 closed
portal r318 1 r319 3 along=1.875,3.375 span=0.5,2.7
portal r300 2 r318 0 along=1.875,3.375 span=0.25,2.45 playerwall
portal r299 1 r300 3 along=2.25,3.75 span=0.5,2.7
portal r298 1 r299 3 along=2.25,3.75 span=0.5,2.7
portal r298 2 r316 0 along=1.25,2.75 span=0.25,2.45
portal r316 1 r317 3 along=1.875,3.375 span=0.25,2.45
portal r315 1 r316 3 along=1.875,3.375 span=0.25,2.45
portal r297 2 r315 0 along=1.75,3.25 span=0.5,2.7
portal r296 1 r297 3 along=2.25,3.75 span=0.5,2.7
portal r278 2 r296 0 along=0.75,2.25 span=0.5,2.7 playerwall
portal r277 1 r278 3 along=1.625,3.125 span=0.5,2.7 blocking material=grille
portal r277 2 r295 0 along=2.25,3.75 span=0.5,2.7
portal r295 2 r313 0 along=2.25,3.75 span=0.5,2.7
portal r313 1 r314 3 along=1.875,3.375 span=0.5,2.7 closed
portal r312 1 r313 3 along=1.875,3.375 span=0.5,2.7 blocking material=glass
portal r311 1 r312 3 along=1.875,3.375 span=0.5,2.7 playerwall
portal r310 1 r311 3 along=1.875,3.375 span=0.5,2.7
portal r309 1 r310 3 along=1.875,3.375 span=0.5,2.7 playerwall
portal r291 2 r309 0 along=1.375,2.875 span=0.25,2.45
portal r290 1 r291 3 along=2.25,3.75 span=0.25,2.45
portal r272 2 r290 0 along=1.25,2.75 span=0.25,2.45 closed
portal r272 1 r273 3 along=1.625,3.125 span=0.25,2.45 playerwall
portal r273 1 r274 3 along=1.625,3.125 span=0.5,2.7 blocking material=glass
portal r274 2 r292 0 along=1.875,3.375 span=0.5,2.7
portal r292 1 r293 3 along=2.25,3.75 span=0.5,2.7
portal r293 1 r294 3 along=2.25,3.75 span=0.5,2.7
portal r276 2 r294 0 along=1.625,3.125 span=0.5,2.7 blocking material=glass
portal r275 1 r276 3 along=1.625,3.125 span=0.5,2.5
portal r257 2 r275 0 along=1.5,3 span=0,2.2
portal r257 1 r258 3 along=2.125,3.625 span=0,2.2
portal r258 1 r259 3 along=2.125,3.625 span=0.5,2.7
portal r241 2 r259 0 along=2.25,3.75 span=0.5,2.7 blocking material=grille
portal r240 1 r241 3 along=1.625,3.125 span=0.5,2.7
portal r239 1 r240 3 along=1.625,3.125 span=0.5,2.7
portal r238 1 r239 3 along=1.625,3.125 span=0.5,2.7 closed
portal r238 2 r256 0 along=1.875,3.375 span=0,2.2
portal r255 1 r256 3 along=2.125,3.625 span=0.25,2.45 playerwall
portal r237 2 r255 0 along=1.375,2.875 span=0.25,2.45 playerwall
portal r219 2 r237 0 along=1.375,2.875 span=0.5,2.7
portal r219 1 r220 3 along=1.25,2.75 span=0.5,2.7 playerwall
portal r220 1 r221 3 along=1.25,2.75 span=0.25,2.45
portal r221 1 r222 3 along=1.25,2.75 span=0.25,2.45 playerwall
portal r204 2 r222 0 along=1.625,3.125 span=0,2.2
portal r186 2 r204 0 along=1.625,3.125 span=0.5,2.7 blocking material=grille
portal r168 2 r186 0 along=1.625,3.125 span=0.5,2.7
portal r150 2 r168 0 along=1.625,3.125 span=0.5,2.7
portal r149 1 r150 3 along=0.75,2.25 span=0.25,2.45
portal r149 2 r167 0 along=1.5,3 span=0.5,2.5
portal r167 2 r185 0 along=1.5,3 span=0.5,2.7
portal r185 2 r203 0 along=1.5,3 span=0.25,2.45
portal r202 1 r203 3 along=1.25,2.75 span=0.5,2.7 closed
portal r201 1 r202 3 along=1.25,2.75 span=0.5,2.7
portal r200 1 r201 3 along=1.25,2.75 span=0.5,2.7
portal r182 2 r200 0 along=1.25,2.75 span=0,2.2
portal r182 1 r183 3 along=1.125,2.625 span=0,2.2
portal r165 2 r183 0 along=1.375,2.875 span=0.5,2.7 closed
portal r147 2 r165 0 along=1.375,2.875 span=0.5,2.7
portal r129 2 r147 0 along=1.375,2.875 span=0,2.2
portal r128 1 r129 3 along=1.375,2.875 span=0.5,2.7
portal r128 2 r146 0 along=1.25,2.75 span=0.5,2.7 playerwall
portal r145 1 r146 3 along=0.75,2.25 span=0.5,2.7 playerwall
portal r127 2 r145 0 along=1.75,3.25 span=0.25,2.45
portal r126 1 r127 3 along=1.375,2.875 span=0.25,2.45
portal r126 2 r144 0 along=1.5,3 span=0.5,2.7
portal r144 2 r162 0 along=1.5,3 span=0.5,2.7
portal r162 2 r180 0 along=1.5,3 span=0.5,2.7
portal r180 1 r181 3 along=1.125,2.625 span=0.5,2.7 playerwall
portal r181 2 r199 0 along=1.75,3.25 span=0.25,2.45
portal r199 2 r217 0 along=1.75,3.25 span=0.5,2.7 blocking material=glass
portal r217 1 r218 3 along=1.25,2.75 span=0.5,2.7
portal r218 2 r236 0 along=1.25,2.75 span=0.25,2.45
portal r236 2 r254 0 along=1.25,2.75 span=0.5,2.7 playerwall
portal r253 1 r254 3 along=2.125,3.625 span=0.5,2.7
portal r253 2 r271 0 along=1.75,3.25 span=0.5,2.7 playerwall
portal r270 1 r271 3 along=1.625,3.125 span=0.5,2.5
portal r252 2 r270 0 along=1.5,3 span=0.25,2.45
portal r234 2 r252 0 along=1.5,3 span=0.25,2.45
portal r234 1 r235 3 along=1.625,3.125 span=0.25,2.45
portal r216 2 r234 0 along=1.5,3 span=0.5,2.7
portal r198 2 r216 0 along=1.5,3 span=0.5,2.7 playerwall
portal r270 2 r288 0 along=1.5,3 span=0.25,2.45 playerwall
portal r288 1 r289 3 along=2.25,3.75 span=0.5,2.7
portal r289 2 r307 0 along=1.75,3.25 span=0.5,2.7
portal r306 1 r307 3 along=1.875,3.375 span=0.5,2.7
portal r307 1 r308 3 along=1.875,3.375 span=0.5,2.7
portal r163 2 r181 0 along=1.75,3.25 span=0.25,2.45 playerwall
portal r163 1 r164 3 along=1.625,3.125 span=0.5,2.7
portal r108 2 r126 0 along=1.5,3 span=0.25,2.45
portal r108 1 r109 3 along=1.875,3.375 span=0.25,2.45
portal r90 2 r108 0 along=1.5,3 span=0.25,2.45
portal r72 2 r90 0 along=1.5,3 span=0.25,2.45
portal r129 1 r130 3 along=1.375,2.875 span=0,2.2 playerwall
portal r130 2 r148 0 along=1.875,3.375 span=0.25,2.45
portal r148 2 r166 0 along=1.875,3.375 span=0.25,2.45
portal r166 2 r184 0 along=1.875,3.375 span=0.25,2.45
portal r130 1 r131 3 along=1.375,2.875 span=0.5,2.7
portal r131 1 r132 3 along=1.375,2.875 span=0.5,2.7
portal r114 2 r132 0 along=1.625,3.125 span=0.25,2.45
portal r96 2 r114 0 along=1.625,3.125 span=0.5,2.7
portal r96 1 r97 3 along=2.25,3.75 span=0.5,2.7 closed
portal r97 2 r115 0 along=2.25,3.75 span=0.5,2.7
portal r115 2 r133 0 along=2.25,3.75 span=0.5,2.7
portal r133 1 r134 3 along=1.375,2.875 span=0,2.2
portal r134 2 r152 0 along=0.75,2.25 span=0,2.2 blocking material=grille
portal r152 2 r170 0 along=0.75,2.25 span=0.25,2.45 playerwall
portal r170 1 r171 3 along=1.625,3.125 span=0.5,2.7
portal r171 1 r172 3 along=1.625,3.125 span=0.5,2.7
portal r154 2 r172 0 along=1.25,2.75 span=0.5,2.7
portal r136 2 r154 0 along=1.25,2.75 span=0.5,2.7
portal r135 1 r136 3 along=1.375,2.875 span=0.5,2.7
portal r117 2 r135 0 along=1.75,3.25 span=0.25,2.45
portal r117 1 r118 3 along=1.875,3.375 span=0.25,2.45
portal r118 1 r119 3 along=1.875,3.375 span=0,2.2
portal r101 2 r119 0 along=1.125,2.625 span=0.5,2.7 playerwall
portal r100 1 r101 3 along=2.25,3.75 span=0.5,2.7 closed
portal r116 1 r117 3 along=1.875,3.375 span=0.5,2.7
portal r135 2 r153 0 along=1.75,3.25 span=0,2.2
portal r172 2 r190 0 along=1.25,2.75 span=0.25,2.45 playerwall
portal r189 1 r190 3 along=1.125,2.625 span=0.25,2.45
portal r189 2 r207 0 along=1.75,3.25 span=0.25,2.45
portal r206 1 r207 3 along=1.25,2.75 span=0.25,2.45
portal r188 2 r206 0 along=0.75,2.25 span=0.25,2.45 playerwall
portal r187 1 r188 3 along=1.125,2.625 span=0.25,2.45
portal r169 2 r187 0 along=2.25,3.75 span=0.25,2.45
portal r151 2 r169 0 along=2.25,3.75 span=0.25,2.45
portal r187 2 r205 0 along=2.25,3.75 span=0.5,2.5
portal r205 2 r223 0 along=2.25,3.75 span=0.5,2.5
portal r223 1 r224 3 along=1.25,2.75 span=0,2.2
portal r224 1 r225 3 along=1.25,2.75 span=0,2.2 playerwall
portal r225 2 r243 0 along=1.75,3.25 span=0,2.2
portal r242 1 r243 3 along=1.625,3.125 span=0.25,2.45
portal r242 2 r260 0 along=0.75,2.25 span=0.5,2.7 blocking material=grille
portal r260 1 r261 3 along=2.125,3.625 span=0.5,2.7 playerwall
portal r261 2 r279 0 along=1.75,3.25 span=0.25,2.45
portal r279 1 r280 3 along=1.625,3.125 span=0.25,2.45
portal r280 1 r281 3 along=1.625,3.125 span=0.5,2.7
portal r302 1 r303 3 along=2.25,3.75 span=0.25,2.45
portal r303 1 r304 3 along=2.25,3.75 span=0.25,2.45 playerwall
portal r286 2 r304 0 along=1.375,2.875 span=0.5,2.7 closed
portal r286 1 r287 3 along=1.625,3.125 span=0.5,2.7 closed
portal r287 2 r305 0 along=2.125,3.625 span=0.5,2.7
portal r269 2 r287 0 along=2.125,3.625 span=0.5,2.7
portal r268 1 r269 3 along=2.125,3.625 span=0.5,2.5
portal r250 2 r268 0 along=1.375,2.875 span=0.5,2.5
portal r250 1 r251 3 along=1.625,3.125 span=0.5,2.7
portal r233 2 r251 0 along=2.125,3.625 span=0.5,2.7
portal r232 1 r233 3 along=1.25,2.75 span=0.5,2.7 closed
portal r214 2 r232 0 along=1.375,2.875 span=0.5,2.7
portal r196 2 r214 0 along=1.375,2.875 span=0.5,2.7
portal r178 2 r196 0 along=1.375,2.875 span=0.5,2.7
portal r177 1 r178 3 along=1.625,3.125 span=0.25,2.45
portal r176 1 r177 3 along=1.625,3.125 span=0.25,2.45
portal r176 2 r194 0 along=0.875,2.375 span=0.25,2.45 closed
portal r193 1 r194 3 along=1.125,2.625 span=0.25,2.45
portal r175 2 r193 0 along=1.875,3.375 span=0.5,2.7
portal r194 1 r195 3 along=1.125,2.625 span=0.5,2.7
portal r195 2 r213 0 along=1.125,2.625 span=0.5,2.7 closed
portal r213 2 r231 0 along=1.125,2.625 span=0,2.2
portal r231 2 r249 0 along=1.125,2.625 span=0.5,2.5
portal r248 1 r249 3 along=1.625,3.125 span=0.5,2.7 blocking material=glass
portal r249 2 r267 0 along=1.125,2.625 span=0.5,2.7
portal r267 2 r285 0 along=1.125,2.625 span=0.5,2.7
portal r178 1 r179 3 along=1.625,3.125 span=0.5,2.7 closed
portal r179 2 r197 0 along=2.125,3.625 span=0.5,2.7
portal r197 2 r215 0 along=2.125,3.625 span=0.5,2.7 closed
portal r161 2 r179 0 along=2.125,3.625 span=0.5,2.5
portal r143 2 r161 0 along=2.125,3.625 span=0.5,2.5 playerwall
portal r125 2 r143 0 along=2.125,3.625 span=0.5,2.7 closed
portal r107 2 r125 0 along=2.125,3.625 span=0.5,2.7
portal r89 2 r107 0 along=2.125,3.625 span=0.5,2.7
portal r71 2 r89 0 along=2.125,3.625 span=0.25,2.45
portal r53 2 r71 0 along=2.125,3.625 span=0,2.2
portal r35 2 r53 0 along=2.125,3.625 span=0.25,2.45
portal r34 1 r35 3 along=1.75,3.25 span=0.25,2.45
portal r16 2 r34 0 along=1.375,2.875 span=0.5,2.7 blocking material=grille
portal r16 1 r17 3 along=1.375,2.875 span=0.5,2.7 playerwall
portal r15 1 r16 3 along=1.375,2.875 span=0.5,2.7 closed
portal r14 1 r15 3 along=1.375,2.875 span=0.25,2.45
portal r14 2 r32 0 along=0.875,2.375 span=0.25,2.45
portal r32 1 r33 3 along=1.75,3.25 span=0.25,2.45
portal r33 2 r51 0 along=1.125,2.625 span=0,2.2
portal r51 1 r52 3 along=1.25,2.75 span=0,2.2
portal r52 2 r70 0 along=1.375,2.875 span=0.25,2.45 closed
portal r69 1 r70 3 along=1.125,2.625 span=0.25,2.45
portal r68 1 r69 3 along=1.125,2.625 span=0.25,2.45 playerwall
portal r50 2 r68 0 along=0.875,2.375 span=0.5,2.7 blocking material=grille
portal r49 1 r50 3 along=1.25,2.75 span=0.5,2.7
portal r31 2 r49 0 along=1.875,3.375 span=0.25,2.45 playerwall
portal r13 2 r31 0 along=1.875,3.375 span=0.25,2.45
portal r12 1 r13 3 along=1.375,2.875 span=0.25,2.45 blocking material=glass
portal r12 2 r30 0 along=1.875,3.375 span=0.25,2.45 blocking material=glass
portal r30 2 r48 0 along=1.875,3.375 span=0.5,2.7
portal r47 1 r48 3 along=1.25,2.75 span=0.5,2.7
portal r46 1 r47 3 along=1.25,2.75 span=0.25,2.45 closed
portal r46 2 r64 0 along=1.25,2.75 span=0,2.2
portal r63 1 r64 3 along=1.125,2.625 span=0.5,2.7 closed
portal r62 1 r63 3 along=1.125,2.625 span=0.5,2.7
portal r44 2 r62 0 along=0.75,2.25 span=0.5,2.7
portal r26 2 r44 0 along=0.75,2.25 span=0.5,2.7
portal r26 1 r27 3 along=1.75,3.25 span=0.5,2.7
portal r27 1 r28 3 along=1.75,3.25 span=0.25,2.45
portal r10 2 r28 0 along=1.25,2.75 span=0.5,2.7
portal r9 1 r10 3 along=1.375,2.875 span=0.5,2.7 closed
portal r8 1 r9 3 along=1.375,2.875 span=0.25,2.45 closed
portal r7 1 r8 3 along=1.375,2.875 span=0.5,2.7
portal r7 2 r25 0 along=2.25,3.75 span=0.5,2.7
portal r24 1 r25 3 along=1.75,3.25 span=0.25,2.45
portal r6 2 r24 0 along=1.625,3.125 span=0.25,2.45
portal r5 1 r6 3 along=1.375,2.875 span=0,2.2
portal r5 2 r23 0 along=1.5,3 span=0.25,2.45
portal r22 1 r23 3 along=1.75,3.25 span=0.5,2.7
portal r21 1 r22 3 along=1.75,3.25 span=0.5,2.7
portal r20 1 r21 3 along=1.75,3.25 span=0.25,2.45
portal r20 2 r38 0 along=1.25,2.75 span=0.25,2.45
portal r38 1 r39 3 along=1.25,2.75 span=0.25,2.45
portal r39 2 r57 0 along=1.375,2.875 span=0.25,2.45
portal r57 2 r75 0 along=1.375,2.875 span=0.5,2.7
portal r75 2 r93 0 along=1.375,2.875 span=0.5,2.7
portal r93 1 r94 3 along=2.25,3.75 span=0.25,2.45
portal r76 2 r94 0 along=1.875,3.375 span=0.25,2.45 playerwall
portal r58 2 r76 0 along=1.875,3.375 span=0,2.2
portal r58 1 r59 3 along=1.125,2.625 span=0.25,2.45 closed
portal r59 1 r60 3 along=1.125,2.625 span=0.25,2.45
portal r60 1 r61 3 along=1.125,2.625 span=0,2.2
portal r43 2 r61 0 along=2.25,3.75 span=0,2.2
portal r42 1 r43 3 along=1.25,2.75 span=0.25,2.45
portal r41 1 r42 3 along=1.25,2.75 span=0.25,2.45
portal r40 1 r41 3 along=1.25,2.75 span=0.25,2.45
portal r2 2 r20 0 along=1.25,2.75 span=0.5,2.7 closed
portal r2 1 r3 3 along=1.375,2.875 span=0.5,2.7
portal r3 1 r4 3 along=1.375,2.875 span=0,2.2 closed
portal r1 1 r2 3 along=1.375,2.875 span=0.5,2.7
portal r10 1 r11 3 along=1.375,2.875 span=0.5,2.7
portal r11 2 r29 0 along=1.125,2.625 span=0.5,2.7 blocking material=grille
portal r27 2 r45 0 along=1.75,3.25 span=0.5,2.7
portal r64 1 r65 3 along=1.125,2.625 span=0.5,2.7
portal r65 1 r66 3 along=1.125,2.625 span=0.5,2.7 closed
portal r66 1 r67 3 along=1.125,2.625 span=0.5,2.7 closed
portal r67 2 r85 0 along=1.875,3.375 span=0.5,2.7
portal r85 2 r103 0 along=1.875,3.375 span=0.5,2.7
portal r103 1 r104 3 along=2.25,3.75 span=0.5,2.7
portal r86 2 r104 0 along=0.875,2.375 span=0.25,2.45 blocking material=grille
portal r245 2 r263 0 along=1.125,2.625 span=0.5,2.7
portal r52 1 r53 3 along=1.25,2.75 span=0,2.2
portal r207 2 r225 0 along=1.75,3.25 span=0.25,2.45
portal r153 2 r171 0 along=1.75,3.25 span=0.5,2.7 closed
portal r47 2 r65 0 along=1.125,2.625 span=0.5,2.7
portal r56 1 r57 3 along=1.125,2.625 span=0.25,2.45
portal r228 1 r229 3 along=1.25,2.75 span=0.5,2.7
portal r222 2 r240 0 along=1.625,3.125 span=0.25,2.45
portal r281 2 r299 0 along=1.125,2.625 span=0.5,2.7 blocking material=grille
portal r260 2 r278 0 along=0.75,2.25 span=0.5,2.7
portal r237 1 r238 3 along=1.625,3.125 span=0,2.2
portal r132 2 r150 0 along=1.625,3.125 span=0.25,2.45
portal r30 1 r31 3 along=1.75,3.25 span=0.25,2.45
portal r64 2 r82 0 along=1.25,2.75 span=0.5,2.7
portal r226 1 r227 3 along=1.25,2.75 span=0.5,2.7
portal r166 1 r167 3 along=1.625,3.125 span=0.5,2.7
portal r297 1 r298 3 along=2.25,3.75 span=0.5,2.7
portal r49 2 r67 0 along=1.875,3.375 span=0.5,2.7
portal r192 1 r193 3 along=1.125,2.625 span=0,2.2 blocking material=grille
portal r142 1 r143 3 along=1.375,2.875 span=0.5,2.7
portal r211 2 r229 0 along=1.875,3.375 span=0.5,2.7
portal r152 1 r153 3 along=0.75,2.25 span=0,2.2
portal r283 1 r284 3 along=1.625,3.125 span=0.5,2.7
portal r290 2 r308 0 along=1.25,2.75 span=0.25,2.45 blocking material=grille
portal r123 2 r141 0 along=1.125,2.625 span=0.5,2.7
portal r167 1 r168 3 along=1.625,3.125 span=0.5,2.7 playerwall
portal r247 1 r248 3 along=1.625,3.125 span=0.25,2.45 blocking material=grille
portal r60 2 r78 0 along=1.625,3.125 span=0.25,2.45 playerwall
portal r210 2 r228 0 along=1.875,3.375 span=0.5,2.7
portal r28 2 r46 0 along=1.25,2.75 span=0,2.2 blocking material=glass
portal r82 2 r100 0 along=1.25,2.75 span=0.5,2.7
portal r18 2 r36 0 along=1.5,3 span=0.5,2.7
portal r138 2 r156 0 along=1.875,3.375 span=0.5,2.7
object ramp ramp23 25.25 6.75 0.25 r23
object ramp ramp28 48.25 6.75 0 r28
object ramp ramp35 78.625 6.75 0.25 r35
object ramp ramp36 2.25 11.25 0 r36
object ramp ramp55 7 15.125 0 r55
object ramp ramp58 20.375 15.125 0 r58
object ramp ramp63 43.75 15.125 0.5 r63
object ramp ramp69 69.625 15.125 0.25 r69
object ramp ramp70 73.625 15.125 0.25 r70
object ramp ramp74 11.5 19.25 0.25 r74
object ramp ramp94 20.375 24.5 0.25 r94
object ramp ramp110 11.5 30.125 0.5 r110
object ramp ramp130 20.375 34.875 0 r130
object ramp ramp131 25.25 34.875 0.5 r131
object ramp ramp133 35.25 34.875 0 r133
object ramp ramp134 39.75 34.875 0 r134
object ramp ramp146 11.5 38.5 0.5 r146
object ramp ramp150 29.875 38.5 0.25 r150
object ramp ramp153 43.75 38.5 0 r153
object ramp ramp156 56.625 38.5 0 r156
object ramp ramp162 2.25 42.375 0 r162
object ramp ramp164 11.5 42.375 0.5 r164
object ramp ramp166 20.375 42.375 0.25 r166
object ramp ramp172 48.25 42.375 0.25 r172
object ramp ramp175 61.875 42.375 0.5 r175
object ramp ramp191 52.125 46.625 0 r191
object ramp ramp196 73.625 46.625 0.5 r196
object ramp ramp208 48.25 50.5 0 r208
object ramp ramp229 61.875 54.5 0.5 r229
object ramp ramp238 20.375 58.875 0 r238
object ramp ramp255 15.625 64.125 0.25 r255
object ramp ramp267 69.625 64.125 0.5 r267
object ramp ramp279 43.75 69.375 0.25 r279
object ramp ramp280 48.25 69.375 0.25 r280
object ramp ramp286 73.625 69.375 0.5 r286
object ramp ramp288 2.25 74.75 0.25 r288
object ramp ramp309 15.625 80.375 0.25 r309
object ramp ramp315 43.75 80.375 0.25 r315
