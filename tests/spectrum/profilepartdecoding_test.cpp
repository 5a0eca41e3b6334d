/*
 * Checks that a decoder can deliver just the part of a profile that its store asks for.
 * StretchStore passes points on to an ordinary store and steers the decoder through MayBeginAt and
 * HasEnough. Each profile is decoded once as a whole and then for many stretches, and
 * CoversTheStretch compares each part with the whole. A last count makes sure that points were
 * really left out.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "profileaxisfixture.h"
#include "spectrum/zernprofiledatafwcreator.h"
#include "spectrum/zernprofiledatamassspecstore.h"
#include "support/testbytes.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

/// Takes the points of the TOFs from `from` to `to`, as a part of an accumulator does.
class StretchStore final : public IZERNProfileDataStore {
 public:
  // Both members refer to the caller's spectrum, which must outlive the store: m_store fills it,
  // and HasEnough looks at its last point.
  StretchStore(RawTofSpectrum& spectrum, Tof from, Tof to)
      : m_spectrum(spectrum), m_store(spectrum), m_from(from), m_to(to) {}

  HRESULT Allocate(uint32_t dataPoint) override { return m_store.Allocate(dataPoint); }
  void Clear() override { m_store.Clear(); }
  HRESULT AddData(Tof tof, int32_t intensity) override { return m_store.AddData(tof, intensity); }
  void AddSamples(ProfileTofAxis::Iterator first, std::span<const int32_t> intensities) override {
    m_store.AddSamples(first, intensities);
  }
  HRESULT UpdateLastTOF(Tof tof) override { return m_store.UpdateLastTOF(tof); }
  uint32_t GetSettedDataPoint() const override { return m_store.GetSettedDataPoint(); }
  // Equality suffices here, since a line that begins exactly at `from` covers the start of the
  // stretch.
  bool MayBeginAt(Tof tof) const override { return tof <= m_from; }
  // Equality doesn't suffice here: a point exactly at `to` is still followed by one more, which
  // CoversTheStretch demands. The last point may be the provisional end of a run that later words
  // would have moved on.
  bool HasEnough() const override { return !m_spectrum.empty() && m_spectrum.back().GetTof() > m_to; }

 private:
  RawTofSpectrum& m_spectrum;
  CZERNProfileDataMassSpecStore m_store;
  Tof m_from;
  Tof m_to;
};

/// Whether a stretch got the points that its lines need: from the last one at or before its start, or the first, to
/// the first one beyond its end, or the last, each as in the whole profile. Only the last may not yet have moved to the
/// end of its run, whose line is flat whatever its length.
testing::AssertionResult CoversTheStretch(const RawTofSpectrum& whole, const RawTofSpectrum& part, Tof from, Tof to) {
  // Two empty spectra agree and one empty spectrum is a failure. Past this line front() and back()
  // are valid for both.
  if (part.empty() || whole.empty()) return testing::AssertionResult(part.empty() == whole.empty());
  // TOFs ascend in the whole profile, so its first match fixes where the part lies. Without a
  // match `begin` is the end, and the next check fails because the part has at least one point.
  const auto begin = std::ranges::find(whole, part.front());
  if (whole.end() - begin < std::ssize(part)) return testing::AssertionFailure() << "not a part of the whole";
  if (!std::equal(part.begin(), part.end() - 1, begin)) return testing::AssertionFailure() << "other points";

  const RawTofSpectrumPoint& last = part.back();
  const RawTofSpectrumPoint& wholeLast = begin[std::ssize(part) - 1];
  // Take the words 0283 0183, which give points at 0 and 4 in the whole profile. For a stretch
  // that ends at 1, a decoder may stop after the first word with points at 0 and 2: the
  // intensities are equal, 2 lies beyond 1 and before 4, so this is accepted.
  const bool isEarlyEndOfARun = part.size() >= 2 && part.end()[-2].GetIntensity() == last.GetIntensity() &&
                                last.GetTof() > to && last.GetTof() < wholeLast.GetTof();
  if (last.GetIntensity() != wholeLast.GetIntensity() || (last.GetTof() != wholeLast.GetTof() && !isEarlyEndOfARun))
    return testing::AssertionFailure() << "another last point";
  // A late start is fine only if the part begins with the very first point of the profile, as
  // nothing earlier exists then.
  if (begin != whole.begin() && part.front().GetTof() > from) return testing::AssertionFailure() << "begins late";
  // Likewise, ending at or before `to` is fine only if the profile has no further points.
  if (begin + std::ssize(part) != whole.end() && last.GetTof() <= to)
    return testing::AssertionFailure() << "ends early";
  return testing::AssertionSuccess();
}

/// Short runs of three values, so that many continue the run before them.
std::string RunWords(size_t count) {
  std::minstd_rand random(7);
  std::string words;
  for (size_t i = 0; i < count; ++i) {
    // Four hex digits, a space and the terminating null. The first byte lets a run span 1 to 4
    // samples, the second marks it as a run and gives it an intensity from 0 to 2.
    std::array<char, 6> word;
    std::snprintf(word.data(), word.size(), "%02x%02x ", static_cast<unsigned>(random() % 4),
                  static_cast<unsigned>(0x80 + random() % 3));
    words += word.data();
  }
  return words;
}

TEST(ProfilePartDecoding, AStretchGetsAllThePointsOfItsLinesAndFewMore) {
  constexpr uint16_t kPlain = 0;
  constexpr uint16_t kRuns = 1;
  // The second position lies half a base sample past the end of a merged pair, so there is a
  // remainder without a sample between the two factors: 18.5 is followed by 22.
  const ProfileDecimationList decimation = {{2, At(10)}, {4, At(20.5)}};
  const struct {
    const char* name;
    uint16_t mode;
    std::string samples;
    uint32_t count;
    ProfileDecimationList decimation;
  } cases[] = {
      {"plain", kPlain, "0100 0200 0300 0400 0500 0600 0700 0800 0900 0a00 0b00 0c00 0d00 0e00 0f00 1000", 16, {}},
      {"plain and decimated", kPlain, "0100 0200 0300 0400 0500 0600 0700 0800 0900 0a00 0b00 0c00 0d00 0e00 0f00", 40,
       decimation},
      {"runs that continue, and runs that do not",
       kRuns,
       "0283 0183 0200 1000 0180 0000 0283 0384 0084 0100 0500 0600 0383 0383 0183",
       30,
       {}},
      {"single samples", kRuns, "0080 0080 0080 0300 0100 0200 0300 0400 0080 0081 0081", 14, {}},
      {"runs and decimation", kRuns, "0283 0183 0200 1000 0180 0000 0583 0384 0084 0783", 40, decimation},
      {"cut literals", kRuns, "0283 0300 1000 2000", 10, {}},
      {"words beyond the end", kRuns, "0283 0383 0084 0100 0200 0300 0384 0200 0300 0400 0500", 9, {}},
      {"only runs", kRuns, RunWords(24), 70, {}},
  };
  for (const auto& [name, mode, samples, count, decimationList] : cases) {
    SCOPED_TRACE(name);
    const Bytes block = Pack(Bytes(16, 0xEE), Hex(samples));
    const auto ptrDecoder = CZERNProfileDataFWCreator(2, block.data(), static_cast<uint32_t>(block.size()), At(0),
                                                      At(count), kProfileBaseInterval, count, decimationList)
                                .Create(mode);
    RawTofSpectrum whole;
    ASSERT_OK(ptrDecoder->GetProfileData(whole));
    // Guards against a case that would pass because it decodes to almost nothing.
    ASSERT_GE(whole.size(), 4U);

    size_t skipped = 0;
    // Steps of half a sample put the bounds both on samples and between them, and the range
    // reaches past both ends. Halves are exact in binary, so the loop doesn't drift.
    for (double from = -1.5; from <= count + 1; from += 0.5) {
      for (double to = from; to <= count + 1; to += 0.5) {
        RawTofSpectrum part;
        StretchStore store(part, At(from), At(to));
        ASSERT_OK(ptrDecoder->GetProfileData(store));
        ASSERT_TRUE(CoversTheStretch(whole, part, At(from), At(to))) << "from " << from << " to " << to;
        // Can't wrap around: the check above has shown that the part is no longer than the whole.
        skipped += whole.size() - part.size();
      }
    }
    // A decoder that ignored the store and always delivered the whole profile would pass all the
    // checks above, but not this one.
    EXPECT_GT(skipped, 0U) << "the store's wishes are never met";
  }
}

}  // namespace
}  // namespace ZERN::Test
