/*
 * Turns a world description into vertices, faces, links and sectors. One Builder run enters names
 * and texture sets, checks every sector, plans portals as pairs of wall openings, and then makes
 * faces sector by sector, so a wall knows all its openings before it is cut. Faces refer to merged
 * vertices and texture coordinates by index. The pools are copied to the output after the last
 * face, and sector bounds, inner boxes and light levels are worked out after that. Faults are
 * reported as they are found, and the later stages start only if nothing has been reported.
 */
#include "geometry_builder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "baked_lights.h"
#include "floor_outline.h"
#include "line_words.h"
#include "vertex_pool.h"
#include "wall_panels.h"
#include "tools/tool_files.h"

namespace worldc {

namespace {

constexpr uint32_t kFaceSolid = 0x4;
constexpr uint32_t kLinkOpen = 0x1;
constexpr uint32_t kLinkCollide = 0x2;
constexpr uint32_t kMeshTranslucent = 0x2;
constexpr uint32_t kSectorBox = 0x1000;

// Wall i of a sector: from corner i to corner i + 1 at its floor and ceiling.
struct Wall {
  Vec3d start, end;  // at z 0
  Vec3d dir;         // unit, start to end
  double length = 0;
  Vec3d normal;      // unit, into the sector
};

// The normal is the direction turned a quarter left, which points inward when corners run
// counter-clockwise seen from above: a wall along +X gets normal +Y. The last wall wraps round to
// corner 0. Two equal corners would give length 0 and a direction that is not finite, so the wall
// must have some length.
Wall WallOf(const SectorDesc& s, int i) {
  Wall w;
  const Point2& a = s.corners[size_t(i)];
  const Point2& b = s.corners[(size_t(i) + 1) % s.corners.size()];
  w.start = {a.x, a.y, 0};
  w.end = {b.x, b.y, 0};
  w.length = Length(w.end - w.start);
  w.dir = (w.end - w.start) * (1.0 / w.length);
  w.normal = {-w.dir.y, w.dir.x, 0};
  return w;
}

// A distance at or past either end gives the corner itself, not a computed point, so rounding
// cannot part a wall's end from the corner it shares with the floor and the next wall.
Vec3d OnWall(const Wall& w, double s, double z) {
  Vec3d p = s <= 0 ? w.start : s >= w.length ? w.end : w.start + w.dir * s;
  p.z = z;
  return p;
}

// How a face's texture coordinates come from its corners: floors and ceilings
// by x and y, walls by the distance along their wall and the height.
struct TexelMap {
  bool wall = false;
  Wall along;
};

// One side of a portal, planned before any face is made.
struct PortalSide {
  int sector = -1, wall = -1;
  // Measured from the start of this side's own wall. The two walls run opposite ways, so one
  // opening usually has different numbers on its two sides.
  double s0 = 0, s1 = 0;  // opening along this side's wall
};

struct PortalPlan {
  PortalSide side[2];
  double z0 = 0, z1 = 0;
  std::vector<int> corners;  // side 0's face: top of start, top of end, bottom of end, bottom of start
};

class Builder {
 public:
  Builder(const WorldDescription& d, CompiledWorld* out, NameIndex* names, Diagnostics* diagnostics)
      : d_(d), out_(out), names_(names), diagnostics_(diagnostics) {}

  // The order matters: sector names must be entered before portals look them up, and every portal
  // must be planned before the first wall is cut.
  bool Run() {
    EnterSectors();
    ListTexsets();
    for (const Material& m : d_.materials) materials_[m.name] = &m;
    // Without sectors the run ends here: texture sets are listed, but colour maps and portals are
    // not looked at.
    if (d_.sectors.empty()) return ok_;
    if (d_.colormaps.empty()) Bad(d_.sectors[0].where, "a world with sectors needs a colormap line");
    // Listed maps go in first and in order, before any sector can add one of its own in
    // FinishSector.
    for (const std::string& c : d_.colormaps) ColormapIndex(c);
    for (const SectorDesc& s : d_.sectors) CheckSector(s);
    if (!ok_) return false;
    // PlanPortal indexes this by sector and wall without growing it, so it needs its full shape
    // first.
    openings_.resize(d_.sectors.size());
    for (size_t i = 0; i < d_.sectors.size(); ++i) openings_[i].resize(d_.sectors[i].corners.size());
    for (const PortalDesc& p : d_.portals) PlanPortal(p);
    if (!ok_) return false;
    // Sized up front because links are filled in the order sectors are built, not in portal order.
    out_->links.resize(plans_.size() * 2);
    for (size_t s = 0; s < d_.sectors.size(); ++s) BuildSector(int(s));
    if (!ok_) return false;
    // Copied only now, since building faces still adds to both pools; FinishSector reads positions
    // from this copy.
    out_->vertices = vertices_.Positions();
    out_->texcoords = texcoords_.Values();
    for (size_t s = 0; s < d_.sectors.size(); ++s) FinishSector(int(s));
    if (ok_) ok_ = BakeLights(d_, out_, diagnostics_);
    return ok_;
  }

 private:
  void Bad(const std::string& where, const std::string& text) {
    diagnostics_->Report(where, text);
    ok_ = false;
  }

  // Sector names and face tags share one map, so a tag cannot repeat a sector's name. A name met
  // again is reported and keeps its first index and place.
  void Enter(const std::string& name, int index, const std::string& where) {
    auto found = names_->where.find(name);
    if (found != names_->where.end()) {
      Bad(where, "the name " + name + " is already given at " + found->second);
      return;
    }
    names_->index[name] = index;
    names_->where[name] = where;
  }

  void EnterSectors() {
    for (size_t i = 0; i < d_.sectors.size(); ++i) Enter(d_.sectors[i].name, int(i), d_.sectors[i].where);
  }

  // Listed texture sets first, in their order, then each material's set not yet listed.
  void ListTexsets() {
    // Sets are matched in lower case and keep the spelling met first. Every material's set ends up
    // with a line, which the unchecked lookup in AddFace relies on.
    std::vector<CompiledItem>& list = out_->lists[kListTexsets];
    for (const ListItem& item : d_.lists[kListTexsets]) {
      std::string key = tools::LowerCase(item.name);
      if (texset_line_.count(key)) continue;
      texset_line_[key] = int(list.size());
      CompiledItem c{item.name, item.words};
      if (c.words.empty()) c.words = {"0", "0"};
      list.push_back(c);
    }
    for (const Material& m : d_.materials) {
      std::string key = tools::LowerCase(m.texset);
      if (texset_line_.count(key)) continue;
      texset_line_[key] = int(list.size());
      list.push_back({m.texset, {"0", "0"}});
    }
  }

  // Finds a colour map regardless of case and appends it when it is new, so a sector may use a map
  // that no colormap line lists.
  int ColormapIndex(const std::string& name) {
    std::string key = tools::LowerCase(name);
    for (size_t i = 0; i < out_->colormaps.size(); ++i)
      if (tools::LowerCase(out_->colormaps[i]) == key) return int(i);
    out_->colormaps.push_back(name);
    return int(out_->colormaps.size()) - 1;
  }

  // A material name, or null for "" (no material); unknown names are reported.
  const Material* MaterialNamed(const std::string& name, const std::string& where) {
    if (name.empty()) return nullptr;
    auto found = materials_.find(name);
    if (found == materials_.end()) {
      Bad(where, "no material named " + name);
      return nullptr;
    }
    return found->second;
  }

  // Goes on after a fault, so one run can report several for the same sector.
  void CheckSector(const SectorDesc& s) {
    std::string why;
    if (!CheckOutline(s.corners, &why)) Bad(s.where, "sector " + s.name + ": " + why);
    for (const Point2& p : s.corners)
      if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate)
        Bad(s.where, "sector " + s.name + ": a corner lies farther than " + RealText(kMaxCoordinate) + " from the origin");
    // The gap test is a negated >= so that a height that is not a number fails as well.
    if (!s.heights_given) Bad(s.where, "sector " + s.name + " has no heights line");
    else if (!(s.ceiling - s.floor >= kWallMinGap) || std::fabs(s.floor) > kMaxCoordinate ||
             std::fabs(s.ceiling) > kMaxCoordinate)
      Bad(s.where, "sector " + s.name + ": the ceiling must lie above the floor, both within " +
                       RealText(kMaxCoordinate));
    // Shorter lists are fine: walls past the end of wall_materials use the sector's wall_material,
    // and those past wall_tags get no tag.
    size_t walls = s.corners.size();
    if (s.wall_materials.size() > walls || s.wall_tags.size() > walls)
      Bad(s.where, "sector " + s.name + " has " + std::to_string(walls) + " walls: a wall line or tag names one past them");
    // The results are dropped here; the calls only report unknown names before any face is made.
    MaterialNamed(s.floor_material, s.where);
    MaterialNamed(s.ceiling_material, s.where);
    MaterialNamed(s.wall_material, s.where);
    for (const std::string& m : s.wall_materials) MaterialNamed(m, s.where);
  }

  // Checks one portal and records it as an opening on both walls. The first fault is reported and
  // ends the planning before any vertex, opening or plan has been added.
  void PlanPortal(const PortalDesc& p) {
    PortalPlan plan;
    for (int k = 0; k < 2; ++k) {
      auto found = names_->index.find(p.sector[k]);
      if (found == names_->index.end()) {
        Bad(p.where, "no sector named " + p.sector[k]);
        return;
      }
      plan.side[k].sector = found->second;
      plan.side[k].wall = p.wall[k];
      // A negative wall number turns into a huge size_t and is refused here too.
      if (size_t(p.wall[k]) >= d_.sectors[size_t(found->second)].corners.size()) {
        Bad(p.where, "sector " + p.sector[k] + " has no wall " + std::to_string(p.wall[k]));
        return;
      }
    }
    // AddPortalFace tells the sides apart by their sector, so they must differ.
    if (plan.side[0].sector == plan.side[1].sector) {
      Bad(p.where, "a portal joins two different sectors");
      return;
    }
    const SectorDesc& a = d_.sectors[size_t(plan.side[0].sector)];
    const SectorDesc& b = d_.sectors[size_t(plan.side[1].sector)];
    Wall wa = WallOf(a, p.wall[0]), wb = WallOf(b, p.wall[1]);
    // As wa.dir is a unit vector, the z of this cross product is the distance of q from side 0's
    // line. Keeping it within half the merge distance lets points worked out along either wall
    // still merge. Opposite directions have a dot product of -1, hence the test just above that.
    auto off_line = [&](Vec3d q) { return std::fabs(Cross(wa.dir, q - wa.start).z); };
    if (off_line(wb.start) > VertexPool::kMergeDistance / 2 || off_line(wb.end) > VertexPool::kMergeDistance / 2 ||
        Dot(wa.dir, wb.dir) > -(1 - 1e-9)) {
      Bad(p.where, "wall " + std::to_string(p.wall[0]) + " of " + a.name + " and wall " + std::to_string(p.wall[1]) +
                       " of " + b.name + " must lie on one line and run opposite ways");
      return;
    }
    // Where side 1's wall lies along side 0's: from its end to its start.
    double b_from = Dot(wb.end - wa.start, wa.dir), b_to = Dot(wb.start - wa.start, wa.dir);
    // The stretch both walls share, which is the opening when none is given. If wall a runs from x
    // 0 to 4 and wall b from x 6 to 1, then b_from is 1 and b_to is 6, so lo is 1 and hi is 4.
    double lo = std::max(0.0, b_from), hi = std::min(wa.length, b_to);
    double along[2] = {lo, hi};
    if (p.has_along) {
      along[0] = p.along[0];
      along[1] = p.along[1];
    }
    // By default the opening is as high as both sectors allow: from the higher floor to the lower
    // ceiling.
    double span[2] = {std::max(a.floor, b.floor), std::min(a.ceiling, b.ceiling)};
    if (p.has_span) {
      span[0] = p.span[0];
      span[1] = p.span[1];
    }
    // Walls that do not overlap give lo above hi, thus a negative width, and fail the same test.
    // The negated comparisons also refuse values that are not numbers.
    if (!(along[0] >= lo - kWallEpsilon) || !(along[1] <= hi + kWallEpsilon) || !(along[1] - along[0] >= kWallMinGap)) {
      Bad(p.where, "the opening must lie along both walls (0.." + RealText(wa.length) + " from the start of wall " +
                       std::to_string(p.wall[0]) + " of " + a.name + ", within " + RealText(lo) + ".." + RealText(hi) +
                       ") and be at least " + RealText(kWallMinGap) + " wide");
      return;
    }
    if (!(span[0] >= std::max(a.floor, b.floor) - kWallEpsilon) ||
        !(span[1] <= std::min(a.ceiling, b.ceiling) + kWallEpsilon) || !(span[1] - span[0] >= kWallMinGap)) {
      Bad(p.where, "the opening must lie between both sectors' floors and ceilings (" +
                       RealText(std::max(a.floor, b.floor)) + ".." + RealText(std::min(a.ceiling, b.ceiling)) +
                       ") and be at least " + RealText(kWallMinGap) + " high");
      return;
    }
    plan.z0 = span[0];
    plan.z1 = span[1];
    Vec3d from = OnWall(wa, along[0], 0), to = OnWall(wa, along[1], 0);
    plan.side[0].s0 = along[0];
    plan.side[0].s1 = along[1];
    // The ends swap, because side 1 meets them in the opposite order. With wall b running from x 6
    // to 1, an opening from x 1 to 4 becomes 2 to 5 on side 1, so s0 stays below s1.
    plan.side[1].s0 = Dot(to - wb.start, wb.dir);
    plan.side[1].s1 = Dot(from - wb.start, wb.dir);
    // Both faces of the portal use these four indices, so their corners are identical. They enter
    // the pool before any sector's corners, and a room corner within the merge distance later
    // takes the index given here.
    plan.corners = {vertices_.Add({from.x, from.y, span[1]}), vertices_.Add({to.x, to.y, span[1]}),
                    vertices_.Add({to.x, to.y, span[0]}), vertices_.Add({from.x, from.y, span[0]})};
    int id = int(plans_.size());
    for (int k = 0; k < 2; ++k) {
      WallOpening o;
      o.s0 = plan.side[k].s0;
      o.s1 = plan.side[k].s1;
      o.z0 = plan.z0;
      o.z1 = plan.z1;
      // The id follows the opening through CutWall: a panel's opening and a failed cut's culprit
      // are both used as indices into plans_ and portals_.
      o.id = id;
      openings_[size_t(plan.side[k].sector)][size_t(plan.side[k].wall)].push_back(o);
    }
    plans_.push_back(plan);
    portals_.push_back(&p);
  }

  // Appends a face and returns its index. With a null material the face keeps the defaults of
  // CompiledFace. Each vertex gets one texture coordinate index in the same order, -1 when there
  // is no material or it is not drawn textured.
  int AddFace(int sector, const Material* m, std::vector<int> ids, Vec3d normal, bool solid, const TexelMap& map) {
    CompiledFace f;
    f.sector = sector;
    f.normal = normal;
    f.vertices = std::move(ids);
    if (m) {
      f.texset = texset_line_.at(tools::LowerCase(m->texset));
      f.face_flags = m->face_flags;
      f.mesh_flags = m->mesh_flags;
      f.draw = m->draw;
      f.shading = m->shading;
      f.texture_mode = m->texture_mode;
      f.base_level = m->base_level;
      f.frame = m->frame;
    }
    // The bit is only ever added, so a face passed as not solid is still solid if its material's
    // own flags hold it.
    if (solid) f.face_flags |= kFaceSolid;
    for (int v : f.vertices) {
      int uv = -1;
      if (m && m->draw == kDrawTextured) {
        Vec3d p = vertices_.Positions()[size_t(v)];
        // Walls measure u from the wall's start, not the panel's, so a texture runs on unbroken
        // across the panels and portal faces of one wall. With 64 texels per unit, a point 2 along
        // and 1.5 up gets u -128 and v -96.
        double k = m->texels_per_unit;
        uv = map.wall ? texcoords_.Add(-Dot(p - map.along.start, map.along.dir) * k, -p.z * k)
                      : texcoords_.Add(p.x * k, -p.y * k);
      }
      f.texcoords.push_back(uv);
    }
    f.levels.assign(f.vertices.size(), 0.0);
    out_->faces.push_back(f);
    return int(out_->faces.size()) - 1;
  }

  void Tag(const std::string& tag, int face, const std::string& where) {
    if (!tag.empty()) Enter(tag, face, where);
  }

  // Adds the floor, the ceiling and then the walls in order. The sector's faces must form one run,
  // so nothing may add a face for another sector between the first and last of these calls.
  void BuildSector(int index) {
    const SectorDesc& s = d_.sectors[size_t(index)];
    CompiledSector sector;
    sector.first_face = int(out_->faces.size());
    size_t n = s.corners.size();
    std::vector<int> floor, ceiling;
    for (size_t i = 0; i < n; ++i) {
      floor.push_back(vertices_.Add({s.corners[i].x, s.corners[i].y, s.floor}));
      // The ceiling takes the corners backwards, so that its ring runs counter-clockwise when seen
      // from inside the room, as the floor's does: with four corners the order is 3, 2, 1, 0.
      ceiling.push_back(vertices_.Add({s.corners[n - 1 - i].x, s.corners[n - 1 - i].y, s.ceiling}));
    }
    TexelMap flat;
    Tag(s.floor_tag, AddFace(index, MaterialNamed(s.floor_material, s.where), floor, {0, 0, 1}, true, flat), s.where);
    Tag(s.ceiling_tag, AddFace(index, MaterialNamed(s.ceiling_material, s.where), ceiling, {0, 0, -1}, true, flat),
        s.where);
    for (size_t i = 0; i < n; ++i) BuildWall(index, int(i));
    sector.face_count = int(out_->faces.size()) - sector.first_face;
    out_->sectors.push_back(sector);
  }

  // Cuts the wall around its openings and makes one face per panel: a solid one for plain wall, a
  // portal face for an opening.
  void BuildWall(int index, int i) {
    const SectorDesc& s = d_.sectors[size_t(index)];
    Wall w = WallOf(s, i);
    std::vector<WallPanel> panels;
    std::string why;
    int culprit = -1;
    if (!CutWall(w.length, s.floor, s.ceiling, openings_[size_t(index)][size_t(i)], &panels, &why, &culprit)) {
      // The fault is reported at the portal's own line rather than the sector's.
      Bad(portals_[size_t(culprit)]->where, "wall " + std::to_string(i) + " of " + s.name + ": " + why);
      return;
    }
    std::string wall_material = size_t(i) < s.wall_materials.size() && !s.wall_materials[size_t(i)].empty()
                                    ? s.wall_materials[size_t(i)]
                                    : s.wall_material;
    TexelMap map{true, w};
    int first = -1;
    for (const WallPanel& panel : panels) {
      int face = -1;
      if (panel.opening < 0) {
        std::vector<int> ids;
        // Going through the pool gives a panel beside an opening the portal's own vertex indices,
        // even on side 1, where the points are computed from the other wall.
        for (auto c = panel.corners.rbegin(); c != panel.corners.rend(); ++c) ids.push_back(vertices_.Add(OnWall(w, c->s, c->z)));
        face = AddFace(index, MaterialNamed(wall_material, s.where), ids, w.normal, true, map);
      } else {
        face = AddPortalFace(panel.opening, index, map);
      }
      // A wall cut into several panels has several faces; its tag stands for the first of them,
      // which may be a portal face.
      if (first < 0) first = face;
    }
    if (size_t(i) < s.wall_tags.size()) Tag(s.wall_tags[size_t(i)], first, s.where);
  }

  // Makes one sector's face of a portal and fills that side's link. It runs once from each of the
  // two sectors, and each side has its own material, attenuation and tag.
  int AddPortalFace(int id, int sector, const TexelMap& map) {
    const PortalPlan& plan = plans_[size_t(id)];
    const PortalDesc& p = *portals_[size_t(id)];
    int k = plan.side[0].sector == sector ? 0 : 1;
    std::vector<int> ids = plan.corners;
    // The other room sees the opening from behind, so its ring is reversed to match its own inward
    // normal.
    if (k == 1) std::reverse(ids.begin(), ids.end());
    const Material* m = MaterialNamed(p.material[k], p.where);
    if (m && (p.link_flags & kLinkOpen) && !(m->mesh_flags & kMeshTranslucent) && !m->keyed)
      Bad(p.where, "the material of an open portal must be translucent or keyed (" + m->name + " is neither)");
    bool solid = !(p.link_flags & kLinkCollide);
    int face = AddFace(sector, m, ids, map.along.normal, solid, map);
    // Portal id owns links id * 2 and id * 2 + 1, each naming the other as its partner. Portal 3
    // has links 6 and 7, and for side 1 the partner is 3 * 2 + 1 - 1 = 6.
    int link = id * 2 + k;
    out_->faces[size_t(face)].link = link;
    out_->links[size_t(link)] = {p.link_flags, id * 2 + 1 - k, p.attenuation[k]};
    Tag(p.tag[k], face, p.where);
    return face;
  }

  // Fills in the rest of a sector once its faces exist and out_->vertices is in place: settings
  // copied from the description, then the vertex list, bounds and inner box worked out from the
  // faces.
  void FinishSector(int index) {
    const SectorDesc& s = d_.sectors[size_t(index)];
    CompiledSector& c = out_->sectors[size_t(index)];
    c.flags = s.flags & ~kSectorBox;  // the box line sets it
    c.object_light = s.object_light;
    c.face_light = s.face_light;
    c.colormap = s.colormap.empty() ? 0 : ColormapIndex(s.colormap);
    c.has_tint = s.has_tint;
    std::copy(s.tint, s.tint + 3, c.tint);
    c.ambient_sample = s.ambient_sample;
    c.ambient_volume = s.ambient_volume;
    // Faces share corners; the set keeps each index once and in rising order. It is not empty, as
    // the floor alone brings in the sector's corners.
    std::set<int> used;
    for (int f = c.first_face; f < c.first_face + c.face_count; ++f)
      for (int v : out_->faces[size_t(f)].vertices) used.insert(v);
    c.vertex_list.assign(used.begin(), used.end());
    Vec3d lo = out_->vertices[size_t(*used.begin())], hi = lo;
    for (int v : used) {
      const Vec3d& p = out_->vertices[size_t(v)];
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The centre is the middle of the bounding box, not the mean of the corners, and the radius
    // reaches the farthest vertex. A room 4 by 4 and 3 high has its centre 2, 2, 1.5 from its
    // least corner and a radius of about 3.2.
    c.centre = (lo + hi) * 0.5;
    for (int v : used) c.radius = std::max(c.radius, Length(out_->vertices[size_t(v)] - c.centre));
    if (s.box == SectorDesc::Box::kNone) return;
    double box[6];
    if (s.box == SectorDesc::Box::kGiven) {
      std::copy(s.box_given, s.box_given + 6, box);
    } else {
      double r[4];
      if (!InnerRectangle(s.corners, r)) return;
      // Pulled in by the margin on all six sides, since the test below wants each corner strictly
      // in front of the faces.
      box[0] = r[0] + kBoxMargin, box[1] = r[1] + kBoxMargin, box[2] = s.floor + kBoxMargin;
      box[3] = r[2] - kBoxMargin, box[4] = r[3] - kBoxMargin, box[5] = s.ceiling - kBoxMargin;
    }
    // The margin can turn a very thin box inside out, which this catches.
    bool inside = box[0] < box[3] && box[1] < box[4] && box[2] < box[5];
    for (int f = c.first_face; inside && f < c.first_face + c.face_count; ++f) {
      const CompiledFace& face = out_->faces[size_t(f)];
      // Any vertex of a face lies on its plane, so the first one will do.
      Vec3d origin = out_->vertices[size_t(face.vertices[0])];
      for (int corner = 0; corner < 8 && inside; ++corner) {
        // Bits 0, 1 and 2 of corner pick the greater x, y and z: corner 5 takes box[3], box[1] and
        // box[5].
        Vec3d q{box[corner & 1 ? 3 : 0], box[corner & 2 ? 4 : 1], box[corner & 4 ? 5 : 2]};
        // Face normals point into the sector, so a corner must lie in front of every face's plane.
        // The planes count as endless: in an L-shaped room, a box that reaches behind the plane of
        // any wall is refused.
        inside = Dot(q - origin, face.normal) > 0;
      }
    }
    // Only a box given in the description is an error when it does not fit; one worked out here is
    // simply left out.
    if (!inside) {
      if (s.box == SectorDesc::Box::kGiven) Bad(s.where, "the box of " + s.name + " does not lie inside the sector");
      return;
    }
    c.has_box = true;
    std::copy(box, box + 6, c.box);
  }

  const WorldDescription& d_;
  CompiledWorld* out_;
  NameIndex* names_;
  Diagnostics* diagnostics_;
  // Cleared by the first report and not set again afterwards.
  bool ok_ = true;
  VertexPool vertices_;
  TexcoordPool texcoords_;
  std::map<std::string, int> texset_line_;
  std::map<std::string, const Material*> materials_;
  std::vector<std::vector<std::vector<WallOpening>>> openings_;  // [sector][wall]
  std::vector<PortalPlan> plans_;
  // Grows together with plans_, so one id indexes both. The pointers lead into d_.portals, so the
  // description must outlive the builder.
  std::vector<const PortalDesc*> portals_;
};

}  // namespace

bool BuildGeometry(const WorldDescription& d, CompiledWorld* out, NameIndex* names, Diagnostics* diagnostics) {
  return Builder(d, out, names, diagnostics).Run();
}

// Works from the description alone, so it needs no finished build. The 1e-6 slack counts points on
// a floor, ceiling or wall as inside; a point on a wall shared by two sectors goes to the one
// listed first.
int SectorHolding(const WorldDescription& d, const double point[3]) {
  for (size_t i = 0; i < d.sectors.size(); ++i) {
    const SectorDesc& s = d.sectors[i];
    // Sectors may not have been checked yet, and fewer than three corners enclose nothing.
    if (s.corners.size() < 3) continue;
    if (point[2] >= s.floor - 1e-6 && point[2] <= s.ceiling + 1e-6 && OutlineHolds(s.corners, point[0], point[1], 1e-6))
      return int(i);
  }
  return -1;
}

}  // namespace worldc
