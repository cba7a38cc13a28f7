// The fourteen behaviours and the state changes they share.
#pragma once
#include <cstdint>

#include "engine/ai.h"

// Enemy and watched become the object; calm goes, engaged and alert come.
void ai_engage(AiController* controller, GameObject* enemy);
// Engaged, alert and the script mood go; calm comes.
void ai_calm_down(AiController* controller);
// Calm goes and evading comes; the engaged and alert bits stay as they were. The quarry may be
// null, as when the creature was hurt by something no longer live.
void ai_start_evading(AiController* controller, GameObject* quarry);

// The meaning of argument depends on the message: for AI_MSG_HURT and AI_MSG_TOUCHED it holds a
// GameObject pointer, to be passed through ai_live before use. This one acts only while calm and
// returns 0 on every path.
int32_t ai_beh_react(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
int32_t ai_beh_notice(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
int32_t ai_beh_pursue(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
int32_t ai_beh_use(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
int32_t ai_beh_avoid(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
// Returns the code of its sight trace when it has looked, not a plain 0 or 1.
int32_t ai_beh_look_around(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message,
                           uintptr_t argument);
int32_t ai_beh_stroll(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
int32_t ai_beh_evade_timed(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message,
                           uintptr_t argument);
int32_t ai_beh_call_out(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
int32_t ai_beh_flee(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
// For AI_MSG_STATE the argument is a word of state bits, compared with the controller's present
// state.
int32_t ai_beh_go_home(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
int32_t ai_beh_idle_sound(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message,
                          uintptr_t argument);
int32_t ai_beh_evade(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
int32_t ai_beh_dodge(AiController* c, AiBehaviourEntry* e, AiRuleState* r, uint32_t message, uintptr_t argument);
