/*
 * Tells the navigation mesh about its shapes: walkable and fixed boxes only mark it stale, so
 * several changes share one rebuild at its next use, while moving obstacles register individually.
 */
#include "engine/nav/nav_shapes.h"

#include "engine/nav/nav_mesh.h"
#include "engine/world.h"

namespace eng {

namespace {
void geometry_changed() {
    if (auto* nav = world().find_service<NavMesh>()) nav->mark_dirty();
}
} // namespace

void NavWalkable::on_enable() {
    geometry_changed();
}
void NavWalkable::on_disable() {
    geometry_changed();
}
void NavStaticObstacle::on_enable() {
    geometry_changed();
}
void NavStaticObstacle::on_disable() {
    geometry_changed();
}

void NavObstacle::on_enable() {
    world().service<NavMesh>().add(*this);
}
void NavObstacle::on_disable() {
    if (m_nav) m_nav->remove(*this);
}
// Does nothing after on_disable, because NavMesh::remove has already cleared m_nav.
void NavObstacle::on_destroy() {
    if (m_nav) m_nav->remove(*this);
}

} // namespace eng
