/*
 * Keeps decoded fonts in a hash table under their names and hands them to Font objects, which hold
 * only a pointer. A Font looks its name up first and reads the font file on a miss, so later Fonts
 * of that name can share the data. The registry must be created first: without the table a Font
 * stays empty and measures 0. Destroying the registry frees the font data, so no Font made before
 * may be used after it.
 */
#include <cstring>
#include <vector>

#include "platform/debug_trace.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "src/fonts/font_data.h"

namespace {

NameHash* g_fonts = nullptr;
constexpr int32_t kFontBuckets = 10;
constexpr size_t kFontFileNameChars = 30;
constexpr const char* kFontExtension = ".fnt";

// The whole file, read before anything is registered; null when it cannot be read.
uint8_t* ReadWholeFont(HostFile file, size_t* size) {
  HostServices* host = sys_services();
  // Seeking to the end and asking for the position gives the size; the second seek goes back so
  // that the read starts at byte 0.
  if (host->Seek(file, 0, 2) != 0) return nullptr;
  const long end = host->Tell(file);
  if (end < 0 || host->Seek(file, 0, 0) != 0) return nullptr;
  *size = size_t(end);
  // An empty file still asks for one byte, so null here means that the allocation failed.
  uint8_t* bytes = static_cast<uint8_t*>(host->Allocate(*size ? *size : 1));
  if (bytes && host->Read(file, bytes, *size) != *size) {
    host->Free(bytes);
    return nullptr;
  }
  return bytes;
}

const FontData* LoadFont(const char* name) {
  char file_name[kFontFileNameChars + 8];
  size_t len = std::strlen(name);
  // Longer names are cut to 30 characters; with the extension and the terminator that is at most
  // 35 bytes, which fits the 38-byte buffer.
  if (len > kFontFileNameChars) len = kFontFileNameChars;
  std::memcpy(file_name, name, len);
  std::strcpy(file_name + len, kFontExtension);
  HostServices* host = sys_services();
  HostFile file = host->Open(file_name, "rb");
  if (!file) return nullptr;
  size_t size = 0;
  uint8_t* bytes = ReadWholeFont(file, &size);
  host->Close(file);
  if (!bytes) {
    DebugTrace("%s: cannot read the font file", file_name);
    return nullptr;
  }
  FontData* font = FontDecode(bytes, size, name);
  host->Free(bytes);
  // The table owns a font once it is inserted. When that fails nothing else would free it, so it
  // is freed here.
  if (font && !hash_insert(g_fonts, font->name, font)) {
    DebugTrace("%s: cannot register the font", name);
    FontDataFree(font);
    font = nullptr;
  }
  return font;
}

}  // namespace

bool FontRegistryCreate() {
  // A second call keeps the existing table and the fonts in it.
  if (!g_fonts) g_fonts = hash_create(kFontBuckets);
  return g_fonts != nullptr;
}

void FontRegistryDestroy() {
  if (!g_fonts) return;
  std::vector<void*> blocks;
  // The first entry of a bucket lies in the array itself, so an empty bucket shows by its null
  // value. The fonts are collected now because the entries cannot be walked once the table is
  // destroyed.
  for (int32_t b = 0; b < g_fonts->bucket_count; ++b)
    for (NameHashEntry* e = &g_fonts->buckets[b]; e && e->value; e = e->next) blocks.push_back(e->value);
  hash_destroy(g_fonts);
  g_fonts = nullptr;
  for (void* block : blocks) FontDataFree(static_cast<FontData*>(block));
}

Font::Font(const char* name) {
  if (!name || !g_fonts) return;
  data_ = static_cast<const FontData*>(hash_find(g_fonts, name));
  if (!data_) data_ = LoadFont(name);
}

int32_t Font::LineHeight() const { return data_ ? data_->lineHeight : 0; }
int32_t Font::Baseline() const { return data_ ? data_->baseline : 0; }
int32_t Font::Descent() const { return data_ ? data_->descent : 0; }

const FontGlyph* Font::Glyph(uint8_t ch) const {
  // With firstChar 32 and count 96, the codes 32 to 127 have a glyph and code 65 is glyph 33.
  if (!data_ || ch < data_->firstChar || ch - data_->firstChar >= data_->count) return nullptr;
  return &data_->glyphs[ch - data_->firstChar];
}

// An n of 0 measures the whole string; otherwise at most n characters count, and the terminator
// still ends the loop early. Characters without a glyph add 0.
int32_t Font::TextWidth(const char* text, int32_t n) const {
  int32_t width = 0;
  for (int32_t i = 0; text[i] && (n == 0 || i < n); ++i) width += FontCharWidth(*this, uint8_t(text[i]));
  return width;
}

int32_t FontCharWidth(const Font& font, uint8_t ch) {
  const FontGlyph* g = font.Glyph(ch);
  return g ? g->advance : 0;
}
