/*
 * Holds the tables that turn the words of part-type files into keyword indices, flag changes and
 * category numbers. The reader finds a word's position in the first table and uses it as an enum
 * value or, for flags, as a row of the second, so the order is part of the meaning.
 */
#include "workshop/part_type_words.h"

const char* const kPartKeywords[kPartKeywordCount] = {
    "end",        "animations", "capacity",   "drag",        "consumption", "factor",
    "motion",     "icon",       "image",      "grade",       "model",       "title",
    "description", "aliases",   "weight",     "kind",        "sounds",      "reward",
    "preview",    "power",      "category",   "voice",
    // flag keywords
    "flag_4",     "noflag_b",   "noflag_10",  "flag_20",     "flag_40",     "flag_80",
    "flag_400",   "flag_100",   "flag_200",   "flag_800",    "noflag_1000", "flag_1000",
    "flag_2000",  "flag_4000",  "flag_8000",  "flag_10000",  "flag_20000",  "flag_40000",
    "flag_80000", "flag_20000000", "flag_40000000", "flag_80000000", "noflag_100000", "flag_200000",
};

// Row by row in step with the flag keywords above; a word added there needs its row here at the
// same place.
const FlagKeywordEffect kFlagKeywordEffects[kFlagKeywordCount] = {
    {0x4, true},      {0xB, false},     {0x10, false},    {0x20, true},        {0x40, true},
    {0x80, true},     {0x400, true},    {0x100, true},    {0x200, true},       {0x800, true},
    {0x1000, false},  {0x1000, true},   {0x2000, true},   {0x4000, true},      {0x8000, true},
    {0x10000, true},  {0x20000, true},  {0x40000, true},  {0x80000, true},     {0x20000000, true},
    {0x40000000, true}, {0x80000000, true}, {0x100000, false}, {0x200000, true},
};

// Categories 1, 2 and 7 have no word: MirrorCategory yields them from 3, 4 and 8.
const CategoryWord kCategoryWords[kCategoryWordCount] = {
    {"tank", 6}, {"cabin", 0}, {"wheel", 3}, {"arm", 8}, {"leg", 4}, {"hull", 5}, {"capacity", 9}, {"supply", 10},
};
