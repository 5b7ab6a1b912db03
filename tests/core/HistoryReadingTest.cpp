#include "ReviewedRecord.h"
#include "SeededGame.h"

#include "core/coach/GameRecorder.h"
#include "core/coach/HistoryIndex.h"
#include "core/coach/RecordStore.h"
#include "core/runtime/Processors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <numeric>
#include <set>
#include <stop_token>

namespace {

constexpr int RecordCount = 40;

// A folder of records of one seeded game, each under a start of its own,
// and no index yet.
class HistoryReading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        seeded::SeededGame played(7);
        coach::GameRecorder recorder(played.game(), folder.filePath(QStringLiteral("scratch")));
        seeded::playTurns(played, game::SheetBoxCount);
        coach::GameRecord record = recorder.record();
        for (int game = 0; game < RecordCount; ++game) {
            record.started = seeded::Noon.addSecs(3600LL * game);
            coach::writeRecord(coach::newRecordFile(folder.path(), record.started), record);
        }
    }

    QString index() const { return QDir(folder.path()).filePath(QLatin1String(coach::history_index::FileName)); }

    // Every progress told, as the reading threads tell it.
    struct Progress
    {
        std::mutex lock;
        std::vector<qsizetype> read;
        std::set<qsizetype> toRead;

        coach::HistoryProgress listener(const std::function<void()>& also = {})
        {
            return [this, also](qsizetype done, qsizetype of) {
                {
                    const std::scoped_lock held(lock);
                    read.push_back(done);
                    toRead.insert(of);
                }
                if (also)
                    also();
            };
        }
    };

    QTemporaryDir folder;
};

// Reading the records tells each one read, 1 to the number of records to
// read; with the index beside them nothing is left to read, and nothing is
// told.
TEST_F(HistoryReading, TellsEachRecordReadOfThoseToRead)
{
    Progress progress;
    const std::optional<coach::History> history =
        coach::readHistory(folder.path(), nullptr, progress.listener(), std::stop_token{});
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(history->games.size(), static_cast<std::size_t>(RecordCount));
    std::vector<qsizetype> expected(RecordCount);
    std::iota(expected.begin(), expected.end(), 1);
    std::ranges::sort(progress.read);
    EXPECT_EQ(progress.read, expected);
    EXPECT_EQ(progress.toRead, std::set<qsizetype>{RecordCount});

    Progress again;
    ASSERT_TRUE(coach::readHistory(folder.path(), nullptr, again.listener(), std::stop_token{}).has_value());
    EXPECT_TRUE(again.read.empty()) << "the index holds every record";
}

// A reading asked to stop gives up as soon as each thread has read the
// record in its hands: it gives nothing, and writes no index. One asked
// before it starts reads nothing.
TEST_F(HistoryReading, GivesUpWhenAskedToStop)
{
    std::stop_source stopping;
    Progress progress;
    const std::optional<coach::History> stopped = coach::readHistory(
        folder.path(), nullptr, progress.listener([&] { stopping.request_stop(); }), stopping.get_token());
    EXPECT_FALSE(stopped.has_value());
    EXPECT_LE(progress.read.size(), static_cast<std::size_t>(std::min(runtime::processorCount(), RecordCount)));
    EXPECT_FALSE(QFile::exists(index()));

    Progress none;
    EXPECT_FALSE(coach::readHistory(folder.path(), nullptr, none.listener(), stopping.get_token()).has_value());
    EXPECT_TRUE(none.read.empty());
    EXPECT_FALSE(QFile::exists(index()));

    EXPECT_EQ(coach::readHistory(folder.path()).games.size(), static_cast<std::size_t>(RecordCount))
        << "the next reading reads them all";
}

} // namespace
