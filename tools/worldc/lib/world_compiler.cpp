/*
 * Turns description text into compiled records and then into the text of a world file. Parsing
 * comes first, then the optional check of materials against texture sets; a fault in either ends
 * the run. BuildGeometry then fills the world and the name index, and Resolver adds objects,
 * templates and lists, replacing names by numbers. Faults from those last two stages are gathered
 * together, so one run can report both.
 */
#include "world_compiler.h"

#include "description_parser.h"
#include "geometry_builder.h"
#include "line_words.h"
#include "world_writer.h"
#include "tools/tool_files.h"

namespace worldc {

namespace {

// Replaces `@name` words and values by the index the name stands for.
bool ResolveWords(std::vector<std::string>* words, const NameIndex& names, const std::string& where,
                  Diagnostics* diagnostics) {
  // With `door` at index 7, `@door` becomes `7` and `flags=@door` becomes `flags=7`. Only the text
  // right after the first `=` is looked at. An unknown name is reported and its word left alone,
  // and the loop goes on to the remaining words.
  bool ok = true;
  for (std::string& w : *words) {
    size_t at = 0;
    if (w.empty() || w[0] != '@') {
      size_t equals = w.find('=');
      // The size test keeps a word ending in `=` from being read past its end.
      if (equals == std::string::npos || equals + 1 >= w.size() || w[equals + 1] != '@') continue;
      at = equals + 1;
    }
    std::string name = tools::LowerCase(w.substr(at + 1));
    auto found = names.index.find(name);
    if (found == names.index.end()) {
      diagnostics->Report(where, "@" + name + " names no sector, object or tagged face");
      ok = false;
      continue;
    }
    w = w.substr(0, at) + std::to_string(found->second);
  }
  return ok;
}

// Fills in what BuildGeometry leaves to it. It must run afterwards on the same NameIndex, because
// objects share one set of names with what is already entered there.
class Resolver {
 public:
  Resolver(const WorldDescription& d, CompiledWorld* w, NameIndex* names, Diagnostics* diagnostics)
      : d_(d), w_(w), names_(names), diagnostics_(diagnostics) {}

  bool Run() {
    w_->header = d_.header;
    for (int kind = kListModels; kind <= kListPrograms; ++kind)
      for (const ListItem& item : d_.lists[kind]) w_->lists[kind].push_back({item.name, item.words});
    // All object names are entered before any word is resolved, so a word may refer to an object
    // described further down.
    for (size_t i = 0; i < d_.objects.size(); ++i) Enter(d_.objects[i].name, int(i), d_.objects[i].where);
    for (const ObjectDesc& o : d_.objects) Object(o);
    for (TemplateDesc t : d_.templates) {
      // ResolveWords stands before `&& ok_` so that it still runs, and reports, after an earlier
      // fault.
      ok_ = ResolveWords(&t.words, *names_, t.where, diagnostics_) && ok_;
      w_->templates.push_back(t);
    }
    for (const ListItem& item : d_.lists[kListInstances]) {
      CompiledItem c{item.name, item.words};
      ok_ = ResolveWords(&c.words, *names_, item.where, diagnostics_) && ok_;
      w_->lists[kListInstances].push_back(c);
    }
    for (int kind = 0; kind < kListCount; ++kind) {
      size_t items = kind == kListTemplates ? w_->templates.size()
                     : kind == kListObjects ? w_->objects.size()
                                            : w_->lists[kind].size();
      // Spare entries count as if present: 3 models with 2 spare give 5, though only 3 have
      // records.
      w_->count[kind] = int(items) + d_.spare[kind];
    }
    if (w_->count[kListObjects] > kMaxObjects) {
      diagnostics_->Report(d_.file, "more than " + std::to_string(kMaxObjects) + " objects with the spare ones");
      ok_ = false;
    }
    return ok_;
  }

 private:
  // The first holder of a name keeps it; a later one is reported along with the place of the
  // first.
  void Enter(const std::string& name, int index, const std::string& where) {
    auto found = names_->where.find(name);
    if (found != names_->where.end()) {
      diagnostics_->Report(where, "the name " + name + " is already given at " + found->second);
      ok_ = false;
      return;
    }
    names_->index[name] = index;
    names_->where[name] = where;
  }

  void Object(const ObjectDesc& o) {
    CompiledObject c;
    c.template_name = o.template_name;
    c.name = o.name;
    std::copy(o.position, o.position + 3, c.position);
    std::copy(o.angles, o.angles + 3, c.angles);
    c.words = o.words;
    ok_ = ResolveWords(&c.words, *names_, o.where, diagnostics_) && ok_;
    c.sector = -1;
    // A sector given by name wins over the position, which is not checked against it here.
    if (!o.sector.empty()) {
      for (size_t i = 0; i < d_.sectors.size(); ++i)
        if (d_.sectors[i].name == o.sector) c.sector = int(i);
      if (c.sector < 0) Bad(o.where, "no sector named " + o.sector);
    } else if ((c.sector = SectorHolding(d_, o.position)) < 0) {
      Bad(o.where, "object " + o.name + " lies in no sector; name one");
    }
    // Added even after a fault, so an object's place in the list stays equal to the index entered
    // for its name.
    w_->objects.push_back(c);
  }

  void Bad(const std::string& where, const std::string& text) {
    diagnostics_->Report(where, text);
    ok_ = false;
  }

  const WorldDescription& d_;
  CompiledWorld* w_;
  NameIndex* names_;
  Diagnostics* diagnostics_;
  bool ok_ = true;
};

// Only textured faces are given texture coordinates.
bool MaterialsFitTheirSets(const WorldDescription& d, const TexsetCoordinates& texsets, Diagnostics* diagnostics) {
  bool ok = true;
  for (const Material& m : d.materials) {
    // Only an answer of 1 makes a fault; a set that cannot be judged passes.
    if (m.draw == kDrawTextured || texsets(m.texset) != 1) continue;
    diagnostics->Report(m.where, "material " + m.name + " is not drawn textured, but the faces of " + m.texset +
                                     " keep texture coordinates: give it draw=textured");
    ok = false;
  }
  return ok;
}

}  // namespace

bool BuildWorld(const std::string& text, const std::string& file, CompiledWorld* world, Diagnostics* diagnostics,
                const TexsetCoordinates& texsets) {
  WorldDescription d;
  if (!ParseDescription(text, file, &d, diagnostics)) return false;
  if (texsets && !MaterialsFitTheirSets(d, texsets, diagnostics)) return false;
  NameIndex names;
  bool ok = BuildGeometry(d, world, &names, diagnostics);
  // Run() comes before `ok` so that names and objects are checked even when the geometry failed.
  return Resolver(d, world, &names, diagnostics).Run() && ok;
}

bool CompileWorld(const std::string& text, const std::string& file, std::string* world_file, Diagnostics* diagnostics,
                  const TexsetCoordinates& texsets) {
  CompiledWorld w;
  if (!BuildWorld(text, file, &w, diagnostics, texsets)) return false;
  *world_file = WriteWorld(w);
  return true;
}

}  // namespace worldc
