// The words of the model and clip text files (docs/formats/model.md and
// keyframe-clip.md), defined once for the loaders and the tools that write them.
// Keyword lines are read as one word each; only the clip's events keyword is
// acted upon, the others mark the file's sections for its readers.
#pragma once

struct ModelFileWords {
  const char* header;       // first line
  const char* materials;
  const char* bounds;
  const char* mesh_set;     // the line opening each mesh set
  const char* mesh;
  const char* normals;      // the line before the vertex normals, skipped unread
  const char* face_normals; // the line before the face normals, skipped unread
  const char* nodes;
  char corner_separator;    // between the vertex and the uv index of a face corner
};

struct ClipFileWords {
  const char* header;
  const char* events;  // line 7: this word brings the event list
  const char* tracks;  // the keyword before the track entries
};

inline constexpr ModelFileWords g3d_model_words = {"model", "materials", "bounds", "set", "mesh",
                                                   "normals", "facenormals", "nodes", '/'};
inline constexpr ClipFileWords g3d_clip_words = {"clip", "events", "tracks"};
