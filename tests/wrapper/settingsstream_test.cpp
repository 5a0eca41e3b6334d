/*
 * Checks the two readers that load a settings stream into a byte buffer, first on good, empty and
 * absent streams and then with a fault in each storage call. Both share one sequence of open,
 * stat, seek and read, but report late failures differently. The fault test runs both readers over
 * the same wrapped storage, arming the injector anew before each.
 */
#include "wrapper/settingsstream.h"

#include "support/faultinjector.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using namespace IOModuleZERN;

TEST(SettingsStream, ReadsAllOrTheStartOfAStream) {
  const auto ptrStorage = MakeStorage();
  PutStream(*ptrStorage, u"Full", Hex("01020304"));
  PutStream(*ptrStorage, u"Empty", {});

  Bytes content;
  ASSERT_OK(ReadSettingsStream(content, ptrStorage, u"Full", __PRETTY_FUNCTION__));
  EXPECT_EQ(content, Hex("01020304"));
  // The buffer is reused, so each read must replace the older, longer content.
  ASSERT_OK(ReadSettingsRecords(content, ptrStorage, u"Full", 3, __PRETTY_FUNCTION__));
  EXPECT_EQ(content, Hex("010203"));
  ASSERT_OK(ReadSettingsRecords(content, ptrStorage, u"Empty", 3, __PRETTY_FUNCTION__));
  EXPECT_EQ(content, Bytes());

  EXPECT_HR(ReadSettingsStream(content, ptrStorage, u"Absent", __PRETTY_FUNCTION__), STG_E_FILENOTFOUND);

  // The capture must exist before the call that logs. The logged text starts from the function
  // name that the caller passed in.
  const LogCapture log;
  EXPECT_HR(ReadSettingsStream(content, nullptr, u"Full", "Reader::Read"), E_UNEXPECTED);
  EXPECT_THAT(log.Text(),
              testing::HasSubstr(") : Reader::Read : 1 : Invariant violation. : [pStorage != 0] is false."));
}

// When seek or read fails, ReadSettingsStream reports E_FAIL while ReadSettingsRecords passes the
// storage's own code on. A short transfer carries no error code, so both report E_FAIL.
TEST(SettingsStream, ReportsEveryFailedCallAndAShortRead) {
  constexpr struct {
    uint64_t call;  // open, stat, seek, read
    HRESULT fault;
    HRESULT of_stream;
    HRESULT of_records;
  } kCases[] = {
      {1, STG_E_ACCESSDENIED, STG_E_ACCESSDENIED, STG_E_ACCESSDENIED},
      {2, STG_E_READFAULT, STG_E_READFAULT, STG_E_READFAULT},
      {3, STG_E_READFAULT, E_FAIL, STG_E_READFAULT},
      {4, STG_E_READFAULT, E_FAIL, STG_E_READFAULT},
      {4, FaultInjector::kShortTransfer, E_FAIL, E_FAIL},
  };
  FaultInjector injector;
  const auto ptrStorage = injector.Wrap(MakeStorage());
  PutStream(*ptrStorage, u"Full", Hex("01020304"));
  for (const auto& expected : kCases) {
    Bytes content;
    injector.FailCall(expected.call, expected.fault);
    EXPECT_HR(ReadSettingsStream(content, ptrStorage, u"Full", __PRETTY_FUNCTION__), expected.of_stream)
        << expected.call;
    // The first reader used up the fault, and counting starts again here, so call 1 is once more
    // the open.
    injector.FailCall(expected.call, expected.fault);
    EXPECT_HR(ReadSettingsRecords(content, ptrStorage, u"Full", 64, __PRETTY_FUNCTION__), expected.of_records)
        << expected.call;
  }
}

}  // namespace
}  // namespace ZERN::Test
