// What the point-cloud files share.
#pragma once

struct PointCloud;

// The cloud lies in a world's definition array (shared: never changed or freed
// through an object).
bool cloud_is_definition(const PointCloud* cloud);
// The cloud class, controller and key-48 entries of the object module.
void cloud_install_entries();
