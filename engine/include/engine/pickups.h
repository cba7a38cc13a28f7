// Pick-ups (class 5) and explosions (class 6, controller kind 6). A pick-up
// raises event 14 when a player touches it (at most every 500 ms), is taken
// through a native (event 26 for the current player), and either comes back at
// its spawn point after its respawn time or vanishes when its life ends. An
// explosion goes off once at its fuse point: a noise, damage and push within
// its radius for what it can see, the faces within it touched, up to four
// debris objects; its light may swell and fade. Main thread only.
#pragma once
#include <cstdint>

struct Contact;
struct GameObject;

// Pick-up class_flags.
constexpr uint32_t PICKUP_RESPAWNS = 0x2;
// Explosion class_flags.
constexpr uint32_t BLAST_PLAYS_FRAMES = 0x1;
constexpr uint32_t BLAST_ARMED = 0x2;
constexpr uint32_t BLAST_DAMAGES = 0x4;
constexpr uint32_t BLAST_GLOWS = 0x10;
constexpr uint32_t BLAST_RANDOM_ROLL = 0x20;
constexpr uint32_t BLAST_SPARES_PARENT = 0x40;

// Fills the pick-up and explosion entries of the object module.
void pickups_install();

int pickup_contact(GameObject* pickup, GameObject* player, Contact* contact, int32_t swapped);
void pickup_init(GameObject* pickup);
void pickup_touch(GameObject* pickup, GameObject* taker);
void pickup_expire(GameObject* pickup);
int pickup_parse_keys(const char* value, GameObject* object, int32_t key);

void blast_init(GameObject* explosion);
void blast_update(GameObject* explosion);
void blast_explode(GameObject* explosion);
int blast_parse_keys(const char* value, GameObject* object, int32_t key);
