/*
 * Works out where the interface objects lie on the screen. LayOut starts at each root canvas and
 * walks down its active children; an element carries its local rectangle, the map from there to
 * pixels, and the state inherited from above, such as opacity and pressed look. LayOutOne follows
 * just the chain from the canvas to one object, using the same Child and GridCell steps, so both
 * ways agree on an active object's place. Local rectangles have their origin at the pivot, and y
 * grows upwards throughout.
 */
#include "engine/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_canvas_group.h"
#include "platform/ui_grid_layout.h"
#include "platform/ui_layout.h"
#include "platform/ui_rect_transform.h"

namespace el {

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 scale) {
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // (a, b) is where the x axis goes and (c, d) where the y axis goes. With 90 degrees and scale
    // (2, 1), the point (1, 0) lands at t + (0, 2).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
}

// The right-hand map is applied first, so `parent * child` takes child units through the parent to
// the screen.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<Affine2> Affine2::Inverse() const {
    // The factor by which the map scales areas; close to zero, the map flattens the plane and
    // cannot be undone.
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f)
        return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone in the inverse's own units: for scale 2 and tx 10, ia is 0.5 and
    // the new tx is -5.
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect UiElement::ScreenBounds() const {
    // All four corners are needed, since after a rotation any of them may be the outermost.
    Vec2 corners[] = {toScreen.Apply(local.min()), toScreen.Apply({local.x + local.width, local.y}),
                      toScreen.Apply(local.max()),
                      toScreen.Apply({local.x, local.y + local.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiElement::Contains(Vec2 screenPoint) const {
    // The point is taken into local units, where the rectangle is upright. An element scaled to
    // zero has no inverse and contains nothing.
    auto inverse = toScreen.Inverse();
    return inverse && local.Contains(inverse->Apply(screenPoint));
}

namespace {

// A disabled component counts as absent.
template <class T>
T* Enabled(const GameObject& o) {
    T* t = o.GetComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

// The cell of the child at `index` among `count` children of a grid over `area`.
Rect GridCell(const GridLayoutGroup& grid, const Rect& area, int index, int count) {
    // n cells have only n - 1 gaps, so one spacing is added to the width first: width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3 columns.
    int columns =
        grid.columns > 0
            ? grid.columns
            : static_cast<int>((area.width + grid.spacing.x) / (grid.cellSize.x + grid.spacing.x));
    // An area narrower than one cell still gets a column, which also keeps the divisions below
    // from dividing by zero.
    columns = std::max(columns, 1);
    // Alignment uses the columns really filled, so two children in a five-column grid are centred
    // as a block of two.
    int usedColumns = std::min(count, columns);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    int rows = (count + columns - 1) / columns;
    float blockWidth =
        usedColumns * grid.cellSize.x + std::max(usedColumns - 1, 0) * grid.spacing.x;
    float blockHeight = rows * grid.cellSize.y + std::max(rows - 1, 0) * grid.spacing.y;
    // The alignment value counts along rows of three: 5 gives column 2 and row 1, which is right
    // and middle.
    int column = static_cast<int>(grid.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(grid.alignment) / 3;     // upper, middle, lower
    float left = area.x + (area.width - blockWidth) * (column * 0.5f);
    float top = area.y + area.height - (area.height - blockHeight) * (row * 0.5f);
    int c = index % columns, r = index / columns;
    // Rows go down from the top edge, and the last cell height is taken off because a rectangle's
    // y is its lower edge.
    return {left + c * (grid.cellSize.x + grid.spacing.x),
            top - r * (grid.cellSize.y + grid.spacing.y) - grid.cellSize.y, grid.cellSize.x,
            grid.cellSize.y};
}

// Places `child` in its parent's rectangle (or in its grid cell): sets the child's local rectangle
// and answers its local-to-parent map.
Affine2 Place(const GameObject& child, const Rect& parentRect, const Rect* cell, bool landscape,
              Rect& local) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    std::optional<RectTransform::Placement> placement;
    // A landscape placement replaces the upright one as a whole; single fields are not mixed.
    if (rt)
        placement = landscape && rt->landscape
                        ? *rt->landscape
                        : RectTransform::Placement{rt->anchorMin, rt->anchorMax, rt->pivot,
                                                   rt->anchoredPosition, rt->sizeDelta};
    Vec2 pivot = placement ? placement->pivot : Vec2{0.5f, 0.5f};
    Vec2 pivotPos, size;
    // In a grid the cell sets size and position; only the pivot of the object's own placement
    // still counts.
    if (cell) {
        size = {cell->width, cell->height};
        pivotPos = {cell->x + size.x * pivot.x, cell->y + size.y * pivot.y};
    } else if (placement) {
        Vec2 lo = {parentRect.x + parentRect.width * placement->anchorMin.x,
                   parentRect.y + parentRect.height * placement->anchorMin.y};
        Vec2 hi = {parentRect.x + parentRect.width * placement->anchorMax.x,
                   parentRect.y + parentRect.height * placement->anchorMax.y};
        // The span between the anchors plus sizeDelta: anchors at 0 and 1 in a width of 400 with a
        // delta of -20 give 380, while equal anchors leave the delta alone as the size.
        size = hi - lo + placement->sizeDelta;
        pivotPos = {lo.x + (hi.x - lo.x) * pivot.x + placement->anchoredPosition.x,
                    lo.y + (hi.y - lo.y) * pivot.y + placement->anchoredPosition.y};
    } else {  // no rectangle of its own: fills the parent
        size = {parentRect.width, parentRect.height};
        pivotPos = parentRect.center();
    }
    // The origin lies at the pivot, so rotation and scale act about it. A 100 by 40 rectangle with
    // a centred pivot starts at (-50, -20).
    local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Transform& t = child.transform();
    Vec3 scale = t.localScale();
    return Affine2::TRS(pivotPos, t.localEulerAngles().z, {scale.x, scale.y});
}

// Carries the inherited state of `parent` into `e`, adding the object's own groups and button.
void Inherit(UiElement& e, const UiElement* parent) {
    if (parent) {
        e.alpha = parent->alpha;
        e.blocksRaycasts = parent->blocksRaycasts;
        e.dim = parent->dim;
        e.pressed = parent->pressed;
        e.canvasScale = parent->canvasScale;
        e.landscape = parent->landscape;
    }
    // Opacities multiply, so 0.5 inside 0.5 gives 0.25. Once a group lets the pointer through,
    // nothing below it can block again.
    if (auto* group = Enabled<CanvasGroup>(*e.object)) {
        e.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
    }
    if (auto* button = Enabled<Button>(*e.object)) {
        e.dim = std::max(e.dim, button->dim());
        e.pressed = e.pressed || button->isPressed();
    }
}

UiElement CanvasElement(const GameObject& object, int width, int height) {
    UiElement e;
    e.object = const_cast<GameObject*>(&object);
    float s = Canvas::ScaleFactor(width, height);
    // The canvas fills the screen whatever its own transform says: at factor 2, 800 by 600 pixels
    // become 400 by 300 units.
    e.toScreen = {s, 0, 0, s, 0, 0};
    e.local = {0, 0, width / s, height / s};
    e.canvasScale = s;
    Inherit(e, nullptr);
    e.landscape = width > height;
    return e;
}

// The index of `child` among its parent's active children, and how many there are.
std::pair<int, int> ActiveIndex(const GameObject& parent, const GameObject& child) {
    int index = 0, count = 0;
    for (auto& c : parent.children()) {
        if (c.get() == &child)
            index = count;
        if (c->activeSelf())
            ++count;
    }
    return {index, count};
}

UiElement Child(const UiElement& parent, const GameObject& child, const Rect* cell) {
    UiElement e;
    e.object = const_cast<GameObject*>(&child);
    // Place also fills `e.local`, with the parent's local rectangle as its frame.
    e.toScreen = parent.toScreen * Place(child, parent.local, cell, parent.landscape, e.local);
    Inherit(e, &parent);
    return e;
}

// Parent before children, in list order, which is the drawing order; later elements lie on top.
void Visit(const UiElement& element, std::vector<UiElement>& out) {
    out.push_back(element);
    const GameObject& o = *element.object;
    const auto* grid = Enabled<GridLayoutGroup>(o);
    int count = 0;
    if (grid)
        for (auto& c : o.children())
            count += c->activeSelf() ? 1 : 0;
    int index = 0;
    for (auto& c : o.children()) {
        if (!c->activeSelf())
            continue;
        Rect cell;
        if (grid)
            cell = GridCell(*grid, element.local, index++, count);
        Visit(Child(element, *c, grid ? &cell : nullptr), out);
    }
}

// Keeps climbing after the first match, so the outermost enabled canvas is found and nested ones
// are laid out as ordinary objects.
const GameObject* RootCanvasObject(const GameObject& object) {
    const GameObject* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Enabled<Canvas>(*o))
            found = o;
    return found;
}

}  // namespace

namespace ui {

std::vector<Canvas*> RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
        if (canvas->enabled() && RootCanvasObject(canvas->gameObject()) == &canvas->gameObject())
            roots.push_back(canvas);
    // The stable sort keeps canvases of equal order in the sequence in which they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<UiElement> LayOut(const Scene& scene, int screenWidth, int screenHeight) {
    std::vector<UiElement> out;
    for (Canvas* canvas : RootCanvases(scene))
        Visit(CanvasElement(canvas->gameObject(), screenWidth, screenHeight), out);
    return out;
}

std::optional<UiElement> LayOutOne(const GameObject& object, int screenWidth, int screenHeight) {
    const GameObject* root = RootCanvasObject(object);
    if (!root)
        return std::nullopt;
    std::vector<const GameObject*> path;  // from below the canvas down to the object
    for (const GameObject* o = &object; o != root; o = o->parent())
        path.push_back(o);
    UiElement e = CanvasElement(*root, screenWidth, screenHeight);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const GameObject& parent = *(*it)->parent();
        const auto* grid = Enabled<GridLayoutGroup>(parent);
        Rect cell;
        if (grid) {
            auto [index, count] = ActiveIndex(parent, **it);
            // An inactive child after three active ones has index 3 with a count of 3; the count
            // is raised to 4 so that its cell lies inside the block.
            cell = GridCell(*grid, e.local, index, std::max(count, index + 1));
        }
        e = Child(e, **it, grid ? &cell : nullptr);
    }
    return e;
}

Rect ScreenRect(const GameObject& object) {
    const Input& input = object.scene().input();
    auto e = LayOutOne(object, input.screenWidth(), input.screenHeight());
    return e ? e->ScreenBounds() : Rect{};
}

Rect ScreenRect(const Component& component) {
    return ScreenRect(component.gameObject());
}

Vec2 ScreenCenter(const Component& component) {
    return ScreenRect(component).center();
}

// An object without this component fills its parent, so adding one can change where it is laid
// out.
RectTransform& RectTransformOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>())
        return *rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace ui
}  // namespace el
