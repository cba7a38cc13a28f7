// Engine constants that the rest of the engine shares; every module's limits and
// factors live here so that a change is made once.
#pragma once

#include "g3d/vec3.h"

// Frame clock.
constexpr uint32_t kClockMinDeltaMs = 10;
constexpr uint32_t kClockMaxDeltaMs = 500;
constexpr double kClockSlowFactor = 0.25;
// clock_rate = this over the frame time in seconds: 1 at 30 frames a second.
constexpr float kClockRateSeconds = 1.0f / 30.0f;

// Scheduler.
constexpr int kSchedSlotCount = 5;
constexpr int kSchedEventCount = 256;

// World loader and texture-set registry.
constexpr int kTexsetHashBuckets = 1024;
// Quoted record sizes of the memory report (the records here hold pointers
// and are larger).
constexpr int kMemTexsetBytes = 180;
constexpr int kMemTexFrameBytes = 40;
constexpr int kMemTexImageBytes = 88;
constexpr int kMemVertexBytes = 52;
constexpr int kMemTexcoordBytes = 8;
constexpr int kMemFaceBytes = 92;
constexpr int kMemFaceCornerBytes = 12;
constexpr int kMemLinkBytes = 40;
constexpr int kMemSectorBytes = 152;
constexpr int kMemSectorVertexBytes = 4;
constexpr int kMemAnimsetBytes = 840;
constexpr int kMemObjectBytes = 688;

// Definition registries: AI profiles, sprite definitions, models.
constexpr int kAiprofHashBuckets = 64;
constexpr int kSpriteHashBuckets = 128;
constexpr int kModelHashBuckets = 256;
// The cone key gives the full cone; the profile keeps the cosine of this share of it.
constexpr float kAiprofConeFactor = 0.5f;
// A sprite's width and height must lie above this.
constexpr float kSpriteMinSize = 0.01f;
// Quoted record sizes of the memory report.
constexpr int kMemModelBytes = 132;
constexpr int kMemMeshBytes = 88;
constexpr int kMemMeshFaceBytes = 68;
constexpr int kMemModelNodeBytes = 180;
constexpr int kMemSpriteBytes = 172;

// Collision narrow phase.
// Values within this of 0 count as 0 (distances, dot products, speeds).
constexpr float kCollSnapEpsilon = 1e-5f;
// A polygon edge or corner must be nearer than the reach by this much to count.
constexpr float kCollEdgeMargin = 1e-4f;
// A face's centre that lies outside its sector moves this far along the normal.
constexpr float kWorldFaceCentreNudge = 0.01f;

// Collision queries and move-and-slide.
// coll_query_next hands out no contact at or beyond this distance.
constexpr float kCollFarDistance = 1e30f;
// An edge of a floor face is passed over when the face stood on and it are
// this close to coplanar (cosine of their normals).
constexpr float kCollSeamCosine = 0.999f;
// Damage per unit of distance a carrier or pusher was held back by a rider.
constexpr float kCollCrushFactor = 10.0f;
// Restitution kept per non-bouncy body in an impulse exchange.
constexpr float kCollSoftContact = 0.5f;
// A pushed body travels this share of the pusher's approach.
constexpr float kCollPushFactor = 1.0f;
// Falling damage (impact speed - threshold)^2 x factor, dealt when above 1.
constexpr float kCollFallThreshold = 15.0f;
constexpr float kCollFallFactor = 0.25f;
// Impact sounds play above this normal speed.
constexpr float kCollImpactSoundSpeed = 1.0f;
// A temporary object hitting faster than this deals speed x mass x factor.
constexpr float kCollHeavyImpactSpeed = 5.0f;
constexpr float kCollHeavyFactor = 0.1f;
// A free body with flag 0x40 is re-grounded after a move while its vertical
// velocity lies in this window.
constexpr float kCollRegroundMinVz = -2.0f;
constexpr float kCollRegroundMaxVz = 0.5f;
// Carriers on one chain of rider moves; deeper riders are not carried.
constexpr int kCollRiderChainMax = 32;

// Object physics.
// Spin damps at the friction less this (a negative rate damps nothing).
constexpr float kPhysSpinDampOffset = 0.5f;
// Free thrust keeps this share each frame; in liquid this one.
constexpr float kPhysThrustDecay = 0.9f;
constexpr float kPhysLiquidThrustDecay = 0.8f;
// Reduced gravity's factor; also the upward speed change of an impulse that
// lifts a standing body off, and the rate (units a second) at which a standing
// body settles to its ground radius.
constexpr float kPhysLowGravity = 0.5f;
// Friction factors in liquid: a body's, and the player's.
constexpr float kPhysLiquidFriction = 3.0f;
constexpr float kPhysPlayerLiquidFriction = 2.0f;
// The player steps this many fixed sub-steps a second, each this long.
constexpr float kPhysSubstepRate = 50.0f;
constexpr float kPhysSubstepLength = 0.02f;
// The player's friction damps over this time per sub-step out of liquid.
constexpr float kPhysPlayerFrictionTime = 0.02f;
// Ground reach: the sweep radius less the offset for a fresh drop, else the
// ground radius times the factor.
constexpr float kPhysGroundReachOffset = 0.05f;
constexpr float kPhysGroundReachFactor = 1.5f;
// An object's polygon is stood on when its normal . up is at least this.
constexpr float kPhysUphillLimit = 0.7f;
// Up axis turn per unit of rate toward the ground normal.
constexpr float kPhysAlignGain = 4.0f;
// An up axis sum shorter than this cannot be normalised: the body snaps upright.
constexpr float kPhysAlignMinLength = 1e-3f;
// A grip below the limit acts as 0.25; above the rest limit slow bodies stop.
constexpr float kPhysGripLowerLimit = 0.2f;
constexpr float kPhysRestGripLimit = 0.5f;
// A floating body rises to the liquid surface less the offset at this speed.
constexpr float kPhysSurfacingRate = 1.0f;
constexpr float kPhysSurfaceOffset = 0.1f;
// The player on slopes: the share of gravity felt lies in these limits; without
// the ability a slope below the steep threshold pulls in full, with it one at
// or above the climb threshold does not pull.
constexpr float kPhysSlopeGravityMin = 0.0f;
constexpr float kPhysSlopeGravityMax = 1.0f;
constexpr float kPhysSlopeSteep = 0.7f;
constexpr float kPhysSlopeClimb = 0.85f;
constexpr uint32_t kPhysSlopeAbilityMask = 0x1;

// Objects, their sectors and contacts, the object section.
constexpr int kObjKeyHashBuckets = 146;
constexpr int kTemplateHashBuckets = 512;
// obj_reclaim looks at this many records from the start of the array.
constexpr int kObjReclaimRecords = 12;
// Key 6: seconds to milliseconds.
constexpr double kObjSecondsToMs = 1000.0;
// Entering liquid: a physics body falling faster than this splashes (slot 27),
// and its vertical velocity is multiplied by the damping factor.
constexpr float kObjSplashSpeed = 4.0f;
constexpr float kObjLiquidEntryDamping = 0.3f;
// Leaving liquid slower than this plays slot 29 instead of 28.
constexpr float kObjLiquidExitSpeed = 1.0f;
// A fresh landing faster than this hurts and plays slot 45.
constexpr float kObjHardLandingSpeed = 12.0f;

// Sound samples.
constexpr int kSampleHashBuckets = 256;
constexpr uint32_t kSampleCacheBudget = 4u * 1024u * 1024u;
// Eviction frees this much beyond the need, so a series of loads does not evict each time.
constexpr uint32_t kSampleEvictSlack = 102400;
constexpr int kSampleEvictPasses = 3;
constexpr uint32_t kSampleBufferFlags = 1;  // static buffers
constexpr int kMemSampleBytes = 76;

// Sound voices.
constexpr int32_t kVoiceLimitMax = 32;
// World units to the 3D back end's units.
constexpr float kVoiceDistanceScale = 1.0f;
constexpr float kVoiceVolumeScale = 1.0f;
// A source right behind the listener keeps 1 - this of its level.
constexpr float kVoiceBehindFactor = 0.3f;
constexpr float kVoiceNoiseLoudness = 1.0f;
constexpr float kVoiceFadeEpsilon = 0.001f;
// A source with a coordinate beyond `far` is this much nearer than `far`.
constexpr float kVoiceFarMargin = 0.01f;
// A looping voice on an object starts at this distance until its first update.
constexpr float kVoiceLoopStartDistance = 50.0f;
constexpr float kVoiceLiquidDistanceFactor = 1.5f;
constexpr float kVoiceAmbientFadeSeconds = 0.5f;
constexpr float kVoiceMaxVolume = 1.5f;

// Sound sets.
constexpr int kSoundSetHashBuckets = 64;
constexpr int kSlotNameHashBuckets = 188;
constexpr float kRandomScale = 1.0f / 32768.0f;  // sys_rand to 0..1

// Portal renderer.
// The walk stops where the accumulated attenuation reaches this (render flag 4).
constexpr float kPortalWalkLimit = 8.0f;
// Neighbour sectors nearer than these (in accumulated attenuation) give light
// and have their objects drawn.
constexpr float kPortalLightReach = 1.0f;
constexpr float kPortalObjectReach = 1.0f;
// Pixels taken off the minima of a portal's screen rectangle.
constexpr float kPortalRectMargin = 1.0f;
// Gouraud corners this close to the first count as equal in the faces pass.
constexpr float kPortalGouraudTolerance = 1.0f / 64.0f;
// Liquid view: degrees per game second of the two wobbles, and the aspect's amplitude.
constexpr float kPortalWobbleFovRate = 90.0f;
constexpr float kPortalWobbleAspectRate = 70.0f;
constexpr float kPortalWobbleAspectAmplitude = 0.05f;
// ObjActor::actor_flags: the first lamp is on.
constexpr uint32_t kPortalLampsOn = 0x4;
// The clipper raises corner levels to at least this (its lowest level); a
// Gouraud face whose corners all sit there reduces as a face at level 0.
constexpr float kPortalUnlitCorner = 1.0f / 128.0f;
// Object pass: sprite objects processed a frame on the software path at most.
constexpr int32_t kPortalSpriteLimit = 8;
// Explosion flash: f = (colour sum x first factor - fall-off x distance) x second
// factor, so a white flash (3 x 255) at the camera adds full colour.
constexpr float kPortalFlashSumFactor = 1.0f / 255.0f;
constexpr float kPortalFlashScale = 1.0f / 3.0f;

// Point clouds.
constexpr int kCloudHashBuckets = 128;
// Frame ageing: a point advances when uniform(0..1) x the random scale is below
// (frames left - 1) x (age x factor / lifetime in seconds) x frame seconds.
constexpr float kCloudAgeFactor = 1.0f;
constexpr float kCloudAgeRandomScale = 1.0f;
// Growth never takes the scale below this.
constexpr float kCloudScaleFloor = 0.01f;
// Points removed at each end of life: the thinning fraction times this.
constexpr float kCloudThinningPoints = 256.0f;
// A thinned cloud lives on for 1 up to this many milliseconds.
constexpr int32_t kCloudLifetimeMaxMs = 2000;
// Generated points are this direction turned by their two random angles.
constexpr Vec3 kCloudBaseDirection = {0.0f, 1.0f, 0.0f};

// Sky layer.
// Texels of first-layer drift per degree of heading or pitch, per unit of sky_a.
constexpr float kSkyDegreeTexels = 256.0f / 360.0f;
// Sky plane: texels per world unit, the x and y of its point, its normal
// (facing down, toward cameras below it) and the longest view ray.
constexpr float kSkyPlaneTexels = 32.0f;
constexpr float kSkyPlaneXY = 0.0f;
constexpr float kSkyRayLength = 1000.0f;

// Cameras.
// Near and far depths of every slot's 3D camera (no far plane is enabled).
constexpr float kCamNearDepth = 1.0f / 64.0f;
constexpr float kCamFarDepth = 64.0f;
// Light lost per unit of distance on models and on sector vertices.
constexpr float kCamModelFalloff = 0.4f;
constexpr float kCamWorldFalloff = 0.8f;
// Radius of every camera query.
constexpr float kCamQueryRadius = 0.02f;
// The follow camera's offset in its look frame, and the point it looks at.
constexpr Vec3 kCamFollowOffset = {0.0f, -0.2f, 0.06f};
constexpr Vec3 kCamFollowLookahead = {0.0f, 1.0f, 0.0f};
// Degrees of roll per unit of sideways speed of a first-person physics body.
constexpr float kCamBankFactor = 2.0f;
// Midpoints and framing distances take this share of a distance.
constexpr float kCamHalfDistance = 0.5f;
// The framing camera stands this much nearer, looks this much lower and
// circles at this many degrees per second.
constexpr float kCamFramingMargin = 0.1f;
constexpr float kCamFramingDrop = 0.1f;
constexpr float kCamFramingTurnRate = 10.0f;
// The orbit camera's distance, its direction from the target and the world's up.
constexpr float kCamOrbitDistance = 3.0f;
constexpr Vec3 kCamOrbitDirection = {0.0f, -1.0f, 0.5f};
constexpr Vec3 kCamWorldUp = {0.0f, 0.0f, 1.0f};
// Chase camera: headings and pitches in order of preference (degrees), the
// near and far shares of the trail distance, the approach rate per second and
// the seconds taken off the frame time for the first placement: negative, so
// that the rate times the lengthened time is at least 1 and the first step
// reaches its candidate.
constexpr float kCamChaseHeadings[9] = {0.0f, 20.0f, 40.0f, 60.0f, 90.0f, 120.0f, 150.0f, 170.0f, 180.0f};
constexpr float kCamChasePitches[8] = {-20.0f, -10.0f, -30.0f, 0.0f, -45.0f, 10.0f, -60.0f, 30.0f};
constexpr float kCamChaseNearFactor = 0.4f;
constexpr float kCamChaseFarFactor = 1.5f;
constexpr float kCamChaseApproachRate = 4.0f;
constexpr float kCamChaseFirstPlacement = -1.0f;
// A shortfall within this of 0 counts as reaching the candidate.
constexpr float kCamChaseEpsilon = 1e-4f;

// Animation sets.
constexpr int kAnimSetHashBuckets = 64;
constexpr int kClipHashBuckets = 256;
constexpr int kActionSlotHashBuckets = 48;
// Speeds (world units per second) at or below this count as standing still.
constexpr float kAsetMinSpeed = 0.05f;
// A player runs above this share of its reference speed; others above the fixed speed.
constexpr float kAsetPlayerRunFactor = 0.6f;
constexpr float kAsetRunSpeed = 0.5f;
// Falling faster than this (downwards, units per second) is falling fast.
constexpr float kAsetFallingThreshold = -6.0f;
// Turn rate (degrees per second) to the turn speed value, and its two thresholds.
constexpr float kAsetTurnFactor = 1.0f / 90.0f;
constexpr float kAsetTurnLeftBelow = -0.25f;
constexpr float kAsetTurnRightAbove = 0.25f;
// Clip time units a speed-matched layer advances per world unit travelled.
constexpr float kAsetSpeedMatchFactor = 16.0f;
// A layer raises footsteps and landings only at this weight or more.
constexpr float kAsetEventWeight = 0.5f;
constexpr float kAsetFadeSeconds = 0.1f;
// Idle variations: delays (milliseconds, the world's player waits longer) and the two draws.
constexpr uint32_t kAsetIdleDelayMs = 6000;
constexpr uint32_t kAsetPlayerIdleDelayMs = 12000;
constexpr float kAsetIdleFirst = 0.3f;
constexpr float kAsetIdleSecond = 0.6f;
// An AI object standing and turning has this speed value.
constexpr float kAsetAiTurnSpeed = 0.2f;
// class_flags mark: the falling-fast sound runs.
constexpr uint32_t kAsetFallingSoundMark = 0x10000;

// Movers: the constant K of a free turn (f = K / angle), the distance and
// progress within which a move counts as done, and the degrees below which a
// waypoint turn's component is left out.
constexpr float kMoverTurnConstant = 90.0f;
constexpr float kMoverEpsilon = 1e-4f;
constexpr float kMoverTurnLimit = 0.01f;

// Actors: damage between creatures, the health at or above which damage only
// hurts, the pain threshold, scale and smallest fraction, the health below which
// the quieter death sound plays, the health factors of easy and hard, the jump
// direction, seconds and limits of the air supply.
constexpr float kActorCreatureDamageFactor = 0.5f;
constexpr float kActorDeathThreshold = 0.0f;
constexpr float kActorPainThreshold = 1.0f;
constexpr float kActorPainScale = 2.0f;
constexpr float kActorPainMinimum = 0.05f;
constexpr float kActorDeathSoundThreshold = -10.0f;
constexpr float kActorEasyHealth = 0.75f;
constexpr float kActorHardHealth = 1.5f;
constexpr Vec3 kActorJumpDirection = {0.0f, 0.0f, 1.0f};
constexpr uint32_t kActorAirMs = 20000;
constexpr uint32_t kActorDrownStepMs = 2000;
constexpr float kActorDrownDamage = 10.0f;
constexpr uint32_t kActorGaspLongMs = 18000;
constexpr uint32_t kActorGaspShortMs = 10000;
constexpr uint32_t kActorDyingMs = 1000;
constexpr uint32_t kCorpseLifetimeMs = 20000;
constexpr uint32_t kCorpseSeenMs = 3000;
// The ground friction of a dead actor that slides (actor flag 0x40).
constexpr float kActorSlideFriction = 0.3f;
// The loudness of the noise a dying actor makes (channel 0).
constexpr float kActorDeathNoise = 5.0f;
// The use trace of an actor that is not the current player: its length is the
// actor's radius less the offset; its radius.
constexpr float kActorUseTraceOffset = 0.05f;
constexpr float kActorUseTraceRadius = 0.025f;
// Shares of the aim pitch that turn the head nodes and a creature's body nodes.
constexpr float kActorAimHeadFactor = 0.6f;
constexpr float kActorAimBodyFactor = 0.4f;

// Player: flash and fall fades, the flash limits, the tint limit, the deadly
// fall speed, walking and turning factors and the aim rates.
constexpr float kPlayerFlashFadeRate = 1.5f;   // levels per second
constexpr float kPlayerColorFadeRate = 400.0f;  // colour units per second
constexpr float kPlayerColorFadeBias = 0.5f;
constexpr float kPlayerFlashLimit = 1.0f;
constexpr float kPlayerFlashThirdLimit = 1.0f;
constexpr float kPlayerTintLimit = 0.8f;
constexpr float kPlayerFallFadeRate = 1.0f;
constexpr float kPlayerDeadlyFallSpeed = -6.0f;
constexpr float kPlayerSlowFactor = 0.5f;
constexpr float kPlayerLiquidFactor = 0.6f;
constexpr float kPlayerThrustFactor = 0.8f;
constexpr float kPlayerRecentreThreshold = 0.5f;
constexpr float kPlayerAimRate = 90.0f;        // degrees per second
constexpr float kPlayerCentringRate = 120.0f;  // degrees per second
constexpr float kPlayerAimSmallestStep = 0.01f;
// The debug keys' orbit camera: degrees per second and unit of the action
// sums, distance change per second and unit of the forward action, the limit
// past which the distance starts again at kPlayerOrbitReset.
constexpr float kPlayerOrbitTurnRate = 90.0f;
constexpr float kPlayerOrbitZoomRate = 4.0f;
constexpr float kPlayerOrbitLimit = 20.0f;
constexpr float kPlayerOrbitReset = 3.0f;

// Use probe: reach per unit of height, the mode-0 share, the 30- and
// 75-degree rays' shares, the ray radius, and the chance of the first of two
// feedback lines.
constexpr float kProbeReachFactor = 1.5f;
constexpr float kProbeModeZeroFactor = 0.75f;
constexpr float kProbeTilt30Factor = 1.15f;
constexpr float kProbeTilt75Factor = 1.5f;
constexpr float kProbeRayRadius = 0.025f;
constexpr int32_t kProbeFirstLinePercent = 50;

// Value animators: a frame rate (frames per second) to a step period in ms,
// the period by which scrolled texture offsets are kept small, the length
// below which a face edge counts as zero, and the texel scales of the face
// flags 0x10, 0x20 and 0x40 (otherwise the first).
constexpr float kAnimatorMsPerSecond = 1000.0f;
constexpr float kAnimatorOffsetPeriod = 512.0f;
constexpr float kAnimatorEdgeEpsilon = 1e-6f;
constexpr float kAnimatorTexelScale = 320.0f;
constexpr float kAnimatorTexelScaleLarge = 640.0f;
constexpr float kAnimatorTexelScaleHalf = 160.0f;
constexpr float kAnimatorTexelScaleSmall = 40.0f;

// AI controllers and behaviours.
constexpr uint32_t kAiPollHorizonMs = 5000;   // a controller is polled again at the latest this much later
constexpr uint32_t kAiRulePeriodMs = 1000;    // a rule runs at most this often
constexpr int kAiStateChainMax = 16;          // state changes followed within one poll or message
constexpr float kAiAliveHealth = 0.0f;        // controllers of objects at or below this rest
constexpr float kAiSpeedAtAttach = 1.5f;
constexpr float kAiTurnTolerance = 0.05f;     // sideways share below which a creature faces its point
constexpr float kAiTurnRate = 0.05f;          // turn rate to the share of the facing added per second
constexpr float kAiFreeMoverSink = 0.5f;      // taken off a free mover's vertical velocity at liquid
constexpr float kAiReactEngageChance = 0.5f;
constexpr float kAiReactNearDistance = 2.0f;
constexpr float kAiReactFrontCosine = 0.5f;
constexpr float kAiPursueFreeMoverDrop = 0.5f;  // free movers pursue this far below the enemy
constexpr float kAiTowardCosine = 0.7f;          // already moving toward the enemy above this
constexpr float kAiWanderYaw = 90.0f;            // +- degrees of a random yaw turn
constexpr float kAiWanderPitch = 30.0f;          // +- degrees of a free mover's random pitch
constexpr float kAiArrivalWander = 3.0f;         // pursue's walk on from the last known position
constexpr float kAiAvoidUp = 0.5f;               // avoid's hop point height above the creature
constexpr float kAiAvoidAhead = 1.0f;
constexpr float kAiAvoidPush = 1.0f;
constexpr float kAiLookFullTurn = 360.0f;
constexpr float kAiEvadeTimeLimit = 10.0f;       // seconds, when the rule gives none
constexpr float kAiFleeStep = 1.0f;
constexpr float kAiHealthHigh = 0.5f;            // idle sounds: well above, hurt below
constexpr float kAiHealthLow = 0.25f;
constexpr float kAiDodgeYaw = 45.0f;
constexpr float kAiFleeSoundChance = 0.1f;
constexpr uint32_t kAiJumpHoldMs = 2000;
constexpr uint32_t kAiDodgeHoldMs = 1000;

// AI senses and hearing.
constexpr float kAiScoreNear = 3.0f;         // the visibility score's near distance
constexpr float kAiScoreFalloff = 0.05f;     // per unit beyond it
constexpr float kAiScoreFalloffCap = 0.8f;
constexpr float kAiScoreDarkLight = 0.5f;    // sector light below this dims the score
constexpr float kAiScoreLightOffset = -0.5f; // p x (light - this)
constexpr float kAiScoreStill = 0.5f;
constexpr float kAiScoreStealth = 0.25f;     // a score below it becomes the floor
constexpr float kAiScoreFloor = 0.05f;
constexpr float kAiProbeRadiusFactor = 0.5f;
constexpr float kNoiseAudible = 0.0f;        // a level at or below this spreads no further
constexpr int kAiConeSectorsMax = 128;
// The use line of actors other than the player: their radius less this, and its width.
constexpr float kActorUseShortfall = 0.1f;
constexpr float kActorUseRayRadius = 0.025f;

// Weapons and projectiles.
constexpr float kWeaponBurstUnit = 1.0f;
constexpr float kWeaponBurstMax = 8.0f;     // catch-up shots of one burst at most
constexpr float kWeaponWarningFactor = 0.5f; // seconds of flight the warning looks ahead
constexpr float kWeaponWarningReach = 5.0f;
constexpr float kWeaponBounceFactor = -2.0f; // v += k (n . v) n: a mirror
constexpr float kWeaponJagWeight = 0.5f;
constexpr float kWeaponShotDownDamage = 0.0f;
constexpr int32_t kWeaponTrailMax = 64;      // trail objects of one ray at most

// Pick-ups and explosions.
constexpr uint32_t kPickupRearmMs = 500;
constexpr uint32_t kPickupLingerMs = 3000;  // a pick-up on screen waits this long more
constexpr double kPickupMsPerSecond = 1000.0;
constexpr double kBlastMsPerSecond = 1000.0;
constexpr float kBlastFramesPerMs = 1000.0f;  // frames per ms to the animator's frames per second
constexpr float kBlastFalloffFloor = 0.25f;
constexpr float kBlastLoudness = 3.0f;
