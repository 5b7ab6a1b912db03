#pragma once

#include "core/coach/Explanation.h"

#include <QObject>

#include <memory>
#include <optional>
#include <thread>

namespace coach_view {

// Where the coach's windows get their explanations: the strategy table and
// its breakdown by box and bonus band. The breakdown is worked out on a
// thread of its own the first time a window wants an explanation, and kept
// for the rest of the run, so that every window after that explains at
// once. The program has one, which the windows use unless they are given
// another; tests give theirs tables computed elsewhere.
class ExplanationSource : public QObject
{
    Q_OBJECT

public:
    explicit ExplanationSource(QObject* parent = nullptr);
    // Stops a breakdown under way.
    ~ExplanationSource() override;

    // The program's: made the first time it is asked for, and gone, its
    // work stopped, with the application object.
    static ExplanationSource& program();

    // The strategy table that the windows value with, to break down. The
    // program has one: a table given after the first is not taken.
    void setTable(std::shared_ptr<const strategy::StateTable> table);
    // Tables computed elsewhere, the breakdown from the table: explanations
    // are ready at once, and nothing is worked out.
    void setTables(std::shared_ptr<const strategy::StateTable> table,
                   std::shared_ptr<const strategy::BreakdownTable> breakdown);
    // A window wants explanations: starts breaking the table down unless
    // the breakdown is there or under way, or once the table is given.
    void want();

    bool isReady() const { return m_breakdown != nullptr; }
    // The action at the position explained; nothing until the breakdown is
    // ready, or when the action is no choice there.
    std::optional<coach::Explanation> explain(const strategy::Position& position,
                                              const strategy::Action& action) const;

signals:
    // The breakdown is there: explanations can be given from now on.
    void ready();

private:
    void startBreakingDown();

    std::shared_ptr<const strategy::StateTable> m_table;
    std::shared_ptr<const strategy::BreakdownTable> m_breakdown;
    bool m_wanted{};

    // Last, so that it is stopped and joined before anything else goes.
    std::jthread m_breakingDown;
};

} // namespace coach_view
