#include "ui/coach/ExplanationSource.h"

#include <QCoreApplication>

#include <utility>

namespace coach_view {

ExplanationSource::ExplanationSource(QObject* parent)
    : QObject(parent)
{}

ExplanationSource::~ExplanationSource() = default;

ExplanationSource& ExplanationSource::program()
{
    static ExplanationSource* const source = new ExplanationSource(QCoreApplication::instance());
    return *source;
}

void ExplanationSource::setTable(std::shared_ptr<const strategy::StateTable> table)
{
    if (m_table)
        return;
    m_table = std::move(table);
    if (m_wanted)
        startBreakingDown();
}

void ExplanationSource::setTables(std::shared_ptr<const strategy::StateTable> table,
                                  std::shared_ptr<const strategy::BreakdownTable> breakdown)
{
    m_breakingDown = {};
    m_table = std::move(table);
    m_breakdown = std::move(breakdown);
    emit ready();
}

void ExplanationSource::want()
{
    if (m_wanted)
        return;
    m_wanted = true;
    if (m_table && !m_breakdown)
        startBreakingDown();
}

// The whole game at once, rather than from the fixed boxes of the position
// first explained on: a review opens at a game's first decision, with no
// box fixed, and steps through all of them; a session of drills deals the
// decisions of many games and turns; a retry is opened from a review. Only
// a retry of a late decision would wait less for a part, and the whole
// would be wanted after it all the same, worked out again from the start.
void ExplanationSource::startBreakingDown()
{
    m_breakingDown = std::jthread([this, table = m_table](std::stop_token stop) {
        std::optional<strategy::BreakdownTable> breakdown = strategy::BreakdownTable::compute(*table, stop);
        if (!breakdown)
            return;
        // Handed over to the source's thread; a source gone meanwhile, or
        // given tables meanwhile, drops it.
        auto shared = std::make_shared<const strategy::BreakdownTable>(std::move(*breakdown));
        QMetaObject::invokeMethod(
            this,
            [this, shared] {
                if (m_breakdown)
                    return;
                m_breakdown = shared;
                emit ready();
            },
            Qt::QueuedConnection);
    });
}

std::optional<coach::Explanation> ExplanationSource::explain(const strategy::Position& position,
                                                            const strategy::Action& action) const
{
    if (!m_breakdown)
        return std::nullopt;
    return coach::Explainer(*m_table, *m_breakdown).explain(position, action);
}

} // namespace coach_view
