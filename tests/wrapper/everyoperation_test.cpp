/*
 * Asks the same operations three times about one measurement: from a real file, again from the
 * same wrapper, and from storages in memory. The answers must be equal each time, so neither
 * caching nor the kind of storage may show in them. The file's bytes are read before the first
 * call and compared after the wrapper is closed and reopened.
 */
#include "fixtures/host/everyoperation.h"

#include <set>
#include <string>

#include "fixtures/host/samplemeasurement.h"
#include "openwrapper.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

TEST(EveryOperation, AnswersFromARealFileAndLeavesItUnchanged) {
  TestMeasurement measurement = SampleMeasurement();
  ASSERT_EQ(measurement.raw.erase(u"Vacuum Log"), 1u);  // The wrapper creates it, but not in the file.
  OpenWrapper wrapper(measurement);
  const Bytes before = ReadFile(wrapper.Path());

  const std::vector<Answer> answers = CallEveryOperation(wrapper);
  std::set<std::string> operations;
  // Several answers may come from one operation, so the set counts distinct names, while the
  // call's position in the list identifies a failing answer.
  for (const Answer& answer : answers) {
    EXPECT_TRUE(answer.hr == S_OK && answer.item_count > 0) << "call " << &answer - answers.data() << ", " << answer;
    operations.insert(answer.operation);
  }
  EXPECT_EQ(operations.size(), 26u);

  EXPECT_EQ(CallEveryOperation(wrapper), answers) << "now that everything is cached";
  // Reopening destroys the first wrapper, so the comparison below also covers anything written on
  // closing.
  wrapper.Reopen();
  EXPECT_TRUE(ReadFile(wrapper.Path()) == before);
  EXPECT_EQ(CallEveryOperation(MakeStorageOf(measurement.raw), MakeStorageOf(measurement.tuning),
                               MakeStorageOf(measurement.settings)),
            answers);
}

}  // namespace
}  // namespace ZERN::Test
