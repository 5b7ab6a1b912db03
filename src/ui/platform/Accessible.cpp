/*
 * Supplies the interfaces through which Qt describes these widgets to screen readers. One factory,
 * createInterface(), is registered with Qt and picks the interface by the class name Qt passes in
 * or by the widget's own offer. An image control's interface makes child interfaces for its parts
 * on demand, and each part reads its data afresh from the control by index. Actions go the other
 * way: they end in a click on the label or the control.
 */
#include "ui/platform/Accessible.h"

#include "ui/platform/ImageControl.h"
#include "ui/platform/TagLabel.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// A tagged label reads as any label does; a selectable one is an item to choose.
class TagLabelAccessible : public QAccessibleWidget
{
public:
    explicit TagLabelAccessible(TagLabel* label)
        : QAccessibleWidget(label)
    {
    }

    QAccessible::Role role() const override
    {
        return label()->isSelectable() ? QAccessible::ListItem : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the label takes precedence; the label's text only stands in
        // when there is none.
        if (kind == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = label()->isSelectable();
        state.selected = label()->isSelected();
        return state;
    }

    QStringList actionNames() const override
    {
        return label()->isSelectable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // The same condition as in actionNames(), so a press asked of a label that cannot be
        // selected goes to the base class instead of clicking.
        if (label()->isSelectable() && action == pressAction())
            label()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TagLabel* label() const { return static_cast<TagLabel*>(widget()); }
};

// One named part of an image control: a check box that a toggle clicks.
class ImagePartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ImagePartAccessible(ImageControl* control, int index)
        : m_control{control}
        , m_index{index}
    {
    }

    int index() const { return m_index; }

    bool isValid() const override
    {
        // Fails in two cases: the control was destroyed, which clears the QPointer, or its list of
        // parts has become too short for this index. The list is asked for at each call, so a part
        // can become valid again when the list grows.
        return m_control && m_index < static_cast<int>(m_control->accessibleParts().size());
    }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_control ? m_control->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_control); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? part().name : QString();
    }

    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The part's rectangle is in the control's coordinates; only its corner needs mapping to
        // the screen, the size stays.
        const QRect area = part().rect;
        return {m_control->mapToGlobal(area.topLeft()), area.size()};
    }

    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.checkable = true;
        state.checked = part().checked;
        state.invisible = !m_control || !m_control->isVisible();
        state.focusable = m_control && m_control->focusPolicy() != Qt::NoFocus;
        // The control holds the keyboard focus for all its parts, so a part counts as focused only
        // if the control has the focus and names this index.
        state.focused = state.focusable && m_control->hasFocus() && m_control->focusedPart() == m_index;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches the actions only through this call. The cast matters: the class has two
        // bases, and a void pointer to the wrong one would be misread by the caller.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }

    void doAction(const QString& action) override
    {
        // The click lands in the middle of the part, in the control's coordinates: a part at (10,
        // 20) of size 21 by 11 is clicked at (20, 25).
        if (isValid() && action == toggleAction())
            m_control->click(part().rect.center());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ImageControl::AccessiblePart part() const
    {
        // An invalid part yields a default one, so text() and state() can read it without a check
        // of their own.
        return isValid() ? m_control->accessibleParts()[static_cast<std::size_t>(m_index)]
                         : ImageControl::AccessiblePart{};
    }

    QPointer<ImageControl> m_control;
    int m_index{};
};

// An image control holds its named parts as its children, in order, and
// is a group of them; without parts it is a picture. It makes the parts'
// interfaces when first asked for and deletes them with itself.
class ImageControlAccessible : public QAccessibleWidget
{
public:
    explicit ImageControlAccessible(ImageControl* control)
        : QAccessibleWidget(control)
    {
    }

    QAccessible::Role role() const override
    {
        // Worked out at each call, so the role follows the list of parts as it fills or empties.
        return childCount() > 0 ? QAccessible::Grouping : QAccessible::Graphic;
    }

    ~ImageControlAccessible() override
    {
        // The parts were registered with Qt's accessibility cache, which holds them by id, so they
        // are deleted through it and not directly.
        for (const QAccessible::Id id : m_partIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    // A copy would hold the same ids, and both destructors would delete them.
    ImageControlAccessible(const ImageControlAccessible&) = delete;
    ImageControlAccessible& operator=(const ImageControlAccessible&) = delete;

    int childCount() const override { return static_cast<int>(control()->accessibleParts().size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills the list up to the index asked for, so that a position in m_partIds is always the
        // part's index: asking for 2 first makes 0, 1 and 2. Entries stay when the control's list
        // shrinks; the bounds check above then hides them.
        while (static_cast<int>(m_partIds.size()) <= index) {
            const int next = static_cast<int>(m_partIds.size());
            m_partIds.push_back(QAccessible::registerAccessibleInterface(new ImagePartAccessible(control(), next)));
        }
        return QAccessible::accessibleInterface(m_partIds[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* part = dynamic_cast<const ImagePartAccessible*>(child);
        // The parent is compared because a part of another image control passes the cast too, and
        // its index would mean nothing here.
        return part && part->parent() == this ? part->index() : -1;
    }

    // While the control has the focus, one of its parts has it.
    QAccessibleInterface* focusChild() const override
    {
        // The index is capped at the last part: a focused part of 5 among 3 parts gives child 2.
        // The count is checked first, as the cap would be -1 without parts.
        if (control()->hasFocus() && childCount() > 0)
            return child(std::min(control()->focusedPart(), childCount() - 1));
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Takes screen coordinates, as rect() gives them; where parts overlap, the first in order
        // wins.
        for (int index = 0; index < childCount(); ++index) {
            if (QAccessibleInterface* part = child(index); part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }

private:
    ImageControl* control() const { return static_cast<ImageControl*>(widget()); }

    // Mutable because Qt declares child() const, while it adds the missing parts here.
    mutable std::vector<QAccessible::Id> m_partIds;
};

bool isClass(const QString& className, const QMetaObject& metaObject)
{
    // Compares the exact name. A derived class does not match at first, but does when Qt comes to
    // its base class.
    return className == QLatin1String(metaObject.className());
}

// Qt shows a top-level plain widget or scroll area as a filler, where a
// screen reader looks for a window.
bool isPlainWindow(const QString& className, const QWidget& widget)
{
    // The window type is compared exactly, so dialogs, popups and tool windows are left to Qt.
    return (isClass(className, QWidget::staticMetaObject) || isClass(className, QScrollArea::staticMetaObject))
           && widget.isWindow()
           && widget.windowType() == Qt::Window;
}

// Qt asks for each class of the object, the most derived first.
QAccessibleInterface* createInterface(const QString& className, QObject* object)
{
    auto* const widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Comes before the class names, so a widget's own interface wins over the ones below.
    // AccessibleWidget is no QObject, hence the dynamic_cast.
    if (auto* const own = dynamic_cast<AccessibleWidget*>(widget))
        return own->createAccessibleInterface();
    if (isClass(className, TagLabel::staticMetaObject))
        return new TagLabelAccessible(static_cast<TagLabel*>(widget));
    if (isClass(className, ImageControl::staticMetaObject))
        return new ImageControlAccessible(static_cast<ImageControl*>(widget));
    if (isPlainWindow(className, *widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // Null tells Qt that nothing fits this class name, and it goes on with the next one or its own
    // interfaces.
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(&createInterface);
}

} // namespace platform
