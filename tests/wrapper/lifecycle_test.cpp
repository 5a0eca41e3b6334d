/*
 * Checks who owns what at the exported interface, and which result codes and log lines come from
 * null arguments, exceptions and storages that refuse a call. Most tests go through Create, which
 * gives the wrapper one reference to a raw data storage and leaves tuning and settings null.
 * ReadOnlyStorage plays a storage in which a stream can be neither found nor made, while
 * OpenWrapper serves where a real file and numbered faults are needed. The last test covers the
 * storage exports, whose names arrive as UTF-8.
 */
#include "openwrapper.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

const TestRun kRun{.events = {{}}, .scans = {{.time_msec = 1000, .peaks = {PeakAt(400, 70)}}}};

// Release returns the count that remains, so the reference added just before cancels out and the
// result is the count from before the call.
uint32_t ReferenceCount(IStorage& storage) {
  storage.AddRef();
  return storage.Release();
}

// Copying into the parameter adds a reference, and Detach gives it up without releasing it. The
// caller thus owns one reference, as the exported functions that take over their arguments
// require. Null stays null.
IStorage* NewReference(CComPtr<IStorage> ptrStorage) { return ptrStorage.Detach(); }

// Holds no stream, and lets none be made.
struct ReadOnlyStorage : IStorage {
  // The throw comes before the counter, so opened counts the attempts that got an answer and tells
  // a test whether a fill was tried again.
  HRESULT OpenStream(std::u16string_view, CComPtr<IStream>&) override {
    if (throws) throw std::bad_alloc();
    ++opened;
    return STG_E_FILENOTFOUND;
  }
  // Not found above and access denied here differ on purpose: the result code tells which of the
  // two steps ended the fill.
  HRESULT CreateStream(std::u16string_view, CComPtr<IStream>&) override { return STG_E_ACCESSDENIED; }
  HRESULT OpenStorage(std::u16string_view, CComPtr<IStorage>&) override { return E_NOTIMPL; }
  HRESULT CreateStorage(std::u16string_view, CComPtr<IStorage>&) override { return E_NOTIMPL; }
  HRESULT Commit() override { return E_NOTIMPL; }

  int opened = 0;
  bool throws = false;
};

using WrapperPtr = std::unique_ptr<ZERNLibWrapper, decltype(&ZERNLibWrapper_Destroy)>;

// EXPECT_OK does not end the test, so a failed creation yields a null pointer here, for which
// unique_ptr does not call its deleter.
WrapperPtr Create(const CComPtr<IStorage>& ptrRaw) {
  ZERNLibWrapper* pWrapper = nullptr;
  EXPECT_OK(ZERNLibWrapper_Create(NewReference(ptrRaw), nullptr, nullptr, &pWrapper));
  return {pWrapper, ZERNLibWrapper_Destroy};
}

TEST(WrapperLifecycle, TakesOverOneReferenceToEachStorageEvenWhenCreationFails) {
  const auto ptrStorage = MakeStorage();
  // Passing one storage three times lets a single count show all three references: the test's own
  // plus three makes 4 while the wrapper lives, and 1 after it is destroyed.
  const auto create = [&](ZERNLibWrapper** ppWrapper) {
    return ZERNLibWrapper_Create(NewReference(ptrStorage), NewReference(ptrStorage), NewReference(ptrStorage),
                                 ppWrapper);
  };
  ZERNLibWrapper* pWrapper = nullptr;
  ASSERT_OK(create(&pWrapper));
  EXPECT_EQ(ReferenceCount(*ptrStorage), 4u);
  ZERNLibWrapper_Destroy(pWrapper);
  EXPECT_EQ(ReferenceCount(*ptrStorage), 1u);

  // Without an address for the wrapper nothing can be created, yet the three references are
  // already handed over. If the call did not release them, the count would stay at 4.
  EXPECT_HR(create(nullptr), E_INVALIDARG);
  EXPECT_EQ(ReferenceCount(*ptrStorage), 1u);
}

TEST(WrapperLifecycle, NullAddressesWrappersAndStoragesAreReported) {
  uint32_t total = 0;
  {
    const LogCapture log;
    EXPECT_HR(ZERNRawData_GetTotalScan(OpenWrapper(kRun), nullptr), E_INVALIDARG);
    EXPECT_HR(ZERNRawData_GetTotalScan(nullptr, &total), E_UNEXPECTED);
    EXPECT_THAT(log.Text(),
                testing::HasSubstr(") : ZERNRawData_GetTotalScan : 1 : Invalid argument. : [address != 0]"));
    EXPECT_THAT(log.Text(), testing::HasSubstr(") : ZERNRawData_GetTotalScan : 1 : Invariant violation. : "
                                               "[pWrapper != nullptr && pWrapper->HasRawDataStorage()] is false."));
  }
  // A wrapper without raw data is reported like no wrapper at all, since the logged condition
  // covers both.
  EXPECT_HR(ZERNRawData_GetTotalScan(Create(nullptr).get(), &total), E_UNEXPECTED);

  // Counting scans needs no tuning, whereas reading a spectrum does, so the same wrapper succeeds
  // at one and fails at the other.
  const WrapperPtr ptrUntuned = Create(MakeStorageOf(RawDataStreams(kRun)));
  ZERNLIB_S_ZERN_MASS_SPEC spectrum{};
  EXPECT_OK(ZERNRawData_GetTotalScan(ptrUntuned.get(), &total));
  EXPECT_HR(ZERNRawData_GetSpectrumByScanNo(ptrUntuned.get(), &spectrum, 1, 0, false), E_UNEXPECTED);

  ZERNLibWrapper_Destroy(nullptr);
  ZERNStorage_Release(nullptr);
}

TEST(WrapperLifecycle, AMissingTuningIsLoggedUnderTheOperationThatPrepares) {
  const WrapperPtr ptrUntuned = Create(MakeStorageOf(RawDataStreams(kRun)));
  ZERNLIB_S_ZERN_MASS_CHROM chrom{};
  const LogCapture log;
  // The tuning storage is null, so the failure starts in the stream lookup and passes up through
  // the calibration step. The log has to show both, with 0x8000FFFF being E_UNEXPECTED.
  EXPECT_HR(ZERNRawData_GetTIC(ptrUntuned.get(), &chrom, 0, 0, 1, 0), E_UNEXPECTED);
  EXPECT_THAT(log.Text(), testing::HasSubstr(") : IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetTIC : 1 :     "
                                             "[ZERNRawData_SetTOFCalibrationTableToObject(pulseFrequency)] = "
                                             "[0x8000FFFF]"));
  EXPECT_THAT(log.Text(), testing::HasSubstr(") : IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetStream : 1 : "
                                             "Invariant violation. : [pStorage != 0] is false."));
  // Internal helpers do their part under the name of the operation that called them, so their own
  // names must not turn up in the log.
  EXPECT_THAT(log.Text(), testing::Not(testing::ContainsRegex("Prepare[A-Za-z]* :|IOModuleZERN::Open :")));

  ZERNLIB_S_ZERN_MASS_SPEC spectrum{};
  // The capture is still running, so the text searched below holds the messages of both
  // operations.
  EXPECT_HR(ZERNRawData_GetSpectrumByScanNo(ptrUntuned.get(), &spectrum, 1, 0, false), E_UNEXPECTED);
  EXPECT_THAT(log.Text(),
              testing::HasSubstr(") : IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetSpectrumByScanNo : 1 : "
                                 "    [ZERNRawData_GetDefaultSpectrumInterpretationParameter()] = [0x8000FFFF]"));
  EXPECT_THAT(log.Text(), testing::Not(testing::ContainsRegex("HandOut[A-Za-z]* :|ReadSpectrum :")));
}

TEST(WrapperLifecycle, AnExceptionBecomesAResultCode) {
  const auto ptrStorage = MakeComObject<ReadOnlyStorage>();
  // The bad_alloc is thrown inside a storage call and must not leave the exported function, as a
  // host need not be able to catch C++ exceptions.
  ptrStorage->throws = true;
  uint32_t total = 0;
  EXPECT_HR(ZERNRawData_GetTotalScan(Create(ptrStorage).get(), &total), E_OUTOFMEMORY);
}

TEST(WrapperStreamMap, AMissingStreamIsCreatedEmpty) {
  StreamContents streams = RawDataStreams(kRun);
  streams.erase(u"Acquisition Status");
  const auto ptrStorage = MakeStorageOf(streams);

  uint32_t total = 0;
  ASSERT_OK(ZERNRawData_GetTotalScan(Create(ptrStorage).get(), &total));
  EXPECT_EQ(total, 1u);
  // The temporary wrapper is gone by now, so this reads what it left behind in the storage.
  EXPECT_EQ(ContentOf(*ptrStorage, u"Acquisition Status"), Bytes());
}

TEST(WrapperStreamMap, AFillThatCannotCreateAStreamStopsAndIsNotRepeated) {
  const auto ptrStorage = MakeComObject<ReadOnlyStorage>();
  const WrapperPtr ptrWrapper = Create(ptrStorage);
  uint32_t total = 0;
  // The first stream is not found and cannot be created, so the fill ends there with the storage's
  // own error. The second call finds no such stream and fails with another code, and opened
  // staying at 1 proves that it did not try again.
  EXPECT_HR(ZERNRawData_GetTotalScan(ptrWrapper.get(), &total), STG_E_ACCESSDENIED);
  EXPECT_HR(ZERNRawData_GetTotalScan(ptrWrapper.get(), &total), E_INVALIDARG);
  EXPECT_EQ(ptrStorage->opened, 1);
}

TEST(WrapperStreamMap, AStreamThatDoesNotOpenFailsOnlyTheQueriesThatNeedIt) {
  // These are positions in the sequence of storage calls counted from FailCall on. If the wrapper
  // opens its streams in another order, the numbers must change with it.
  constexpr uint64_t kOpenStatus = 1;
  constexpr uint64_t kOpenTemperatureLog = 15;
  OpenWrapper wrapper(kRun);
  int16_t segments = 0;
  wrapper.Faults().FailCall(kOpenTemperatureLog);
  EXPECT_OK(ZERNRawData_GetTotalSegment(wrapper, &segments));

  wrapper.Reopen();
  wrapper.Faults().FailCall(kOpenStatus);
  EXPECT_HR(ZERNRawData_GetTotalSegment(wrapper, &segments), E_INVALIDARG);
}

TEST(StorageExports, NamesAreUtf8AndFailuresHandOutNothing) {
  const TemporaryFolder folder;
  const std::string path = folder / "m\xC3\xBCsli.cfb";
  IStorage* pRoot = nullptr;
  EXPECT_HR(ZERNStorage_Open(path.c_str(), &pRoot), STG_E_FILENOTFOUND);
  EXPECT_HR(ZERNStorage_Open(nullptr, &pRoot), E_INVALIDARG);

  TestMeasurement(kRun).Write(path);
  ASSERT_OK(ZERNStorage_Open(path.c_str(), &pRoot));
  const auto ptrRoot = CComPtr<IStorage>::Adopt(pRoot);
  CComPtr<IStorage> ptrCreated;
  // The second character lies above U+FFFF: it takes two units in UTF-16 and four bytes in the
  // UTF-8 name below, so the conversion must handle surrogate pairs.
  ASSERT_OK(ptrRoot->CreateStorage(u"\u00B5\U0001F52C", ptrCreated));

  IStorage* pChild = nullptr;
  ASSERT_OK(ZERNStorage_OpenChild(ptrRoot, "\xC2\xB5\xF0\x9F\x94\xAC", &pChild));
  ZERNStorage_Release(pChild);
  // pChild still holds the address released above. The failing call has to overwrite it with null,
  // or a host could release the child twice.
  EXPECT_HR(ZERNStorage_OpenChild(ptrRoot, "Absent", &pChild), STG_E_FILENOTFOUND);
  EXPECT_EQ(pChild, nullptr);
  // The byte FF cannot occur in UTF-8, and such a name is reported like one that does not exist.
  EXPECT_HR(ZERNStorage_OpenChild(ptrRoot, "\xFF", &pChild), STG_E_FILENOTFOUND);
  EXPECT_HR(ZERNStorage_OpenChild(nullptr, "Tuning", &pChild), E_UNEXPECTED);
}

}  // namespace
}  // namespace ZERN::Test
