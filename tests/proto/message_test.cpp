/*
 * Tests ParseMessage on raw wire bytes: what it drops, replaces, keeps after a failure and
 * rejects.
 */
#include "platform/message.h"

#include "ZERNSampleTable.pb.h"
#include "support/testbytes.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

TEST(ParseMessage, DropsUnknownFieldsAtEveryDepth) {
  SampleTableData table;
  // Field 1 is unknown in both the table and the row. Without it the row shrinks from 5 bytes to
  // 3, so its length prefix must change too.
  ASSERT_TRUE(ParseMessage(table, Hex("0801 5205 0802 b00407")));
  EXPECT_EQ(table.SerializeAsString(), "\x52\x03\xb0\x04\x07");
}

TEST(ParseMessage, ReplacesWhatTheMessageHeld) {
  SampleTableRow row;
  row.set_threshold(7);
  ASSERT_TRUE(ParseMessage(row, {}));
  EXPECT_EQ(row.threshold(), 0u);
}

TEST(ParseMessage, FailsOnCutBytesAndKeepsWhatCameBefore) {
  SampleTableRow row;
  // The last field claims 5 bytes but has one.
  EXPECT_FALSE(ParseMessage(row, Hex("b00407 0801 5205 41")));
  EXPECT_EQ(row.threshold(), 7u);
  EXPECT_TRUE(SampleTableRow::GetReflection()->GetUnknownFields(row).empty());
}

TEST(ParseMessage, RejectsInvalidUtf8InTextButNotInBytes) {
  SampleTableRow row;
  EXPECT_FALSE(ParseMessage(row, Hex("5201 ff")));
  EXPECT_TRUE(ParseMessage(row, Hex("2a01 ff")));
}

}  // namespace
}  // namespace ZERN::Test
