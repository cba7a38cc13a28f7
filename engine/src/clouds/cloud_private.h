// What the point-cloud files share.
#pragma once

struct PointCloud;

// The cloud is a world's definition (shared: never changed or freed through an
// object), not an object's own copy or scattered cloud.
bool cloud_is_definition(const PointCloud* cloud);
// The cloud class, controller and key-48 entries of the object module.
void cloud_install_entries();
