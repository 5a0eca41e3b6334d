/*
 * Fills three storages with what describes a run: the method, the mass calibration and the
 * precursor settings. Each function builds its messages or records in memory and passes their
 * bytes to WriteStream, which creates the stream and throws on a failed HRESULT. None of them
 * needs another to have run before.
 */
#include "settings.h"

#include <string>

#include "ZERNParameters.pb.h"
#include "ZERNTuningParameter.pb.h"
#include "instrument.h"
#include "streams/istreamhelper.h"
#include "wrapper/precursorsettings.h"

using ZERN::ArrayBytes;
using ZERN::RecordBytes;

namespace Demo {
namespace {

// The pieces follow one another with no separator or length, so their order in the list is the
// layout of the stream.
void WriteStream(IStorage& storage, std::u16string_view name, std::initializer_list<ZERN::ByteSpan> pieces) {
  CComPtr<IStream> ptrStream;
  ThrowIfFailed(storage.CreateStream(name, ptrStream));
  for (const ZERN::ByteSpan piece : pieces) ThrowIfFailed(COMHelper::IStreamHelper::Write(*ptrStream, piece));
}

/// Here the key ID of an event is simply its number.
ZERN::EventParam& AddEventParam(ZERN::ZERNParameters& method, Event event, ZERN::ACQ_MODE_ZERN mode) {
  ZERN::EventParam& param = *method.mutable_event_array()->add_event_array();
  param.set_keyid(event);
  param.set_acq_mode(mode);
  param.set_polarity_positive(true);
  param.set_start_mz(NmzOf(100));
  param.set_end_mz(NmzOf(1000));
  return param;
}

}  // namespace

void WriteMethod(IStorage& rawData) {
  ZERN::ZERNParameters method;
  auto& segment = *method.mutable_segment_array()->add_segment_array();
  for (const Event event : {kSurveyEvent, kDependentEvent, kMRMEvent}) {
    segment.add_keyid_array(event);
    auto& id = *method.mutable_id_table()->add_id_table();
    id.set_keyid(event);
    id.set_eventno(event);
  }
  // The two events name each other, as child and as parent, so a change to one link needs the same
  // change to the other.
  AddEventParam(method, kSurveyEvent, ZERN::ATYPE_MS).add_dda_children_keyid(kDependentEvent);
  AddEventParam(method, kDependentEvent, ZERN::ATYPE_MSMS).set_dda_parent_keyid(kSurveyEvent);

  auto& channels = *method.mutable_id_table_ch()->add_id_table();
  channels.set_keyid(kMRMEvent);
  // Each compound adds a channel entry and an event parameter with the same channel ID, so the key
  // ID kMRMEvent repeats in the event array.
  for (const Compound& compound : kCompounds) {
    auto& id = *channels.mutable_chid_table()->add_id_table();
    // The new entry is already in the table and counts itself: the first channel gets number 1 and
    // ID "1".
    id.set_chno(channels.chid_table().id_table_size());
    id.set_chid(std::to_string(id.chno()));

    ZERN::EventParam& channel = AddEventParam(method, kMRMEvent, ZERN::ATYPE_MRM);
    channel.set_chid(id.chid());
    channel.set_precursor_mz(NmzOf(compound.mz));
    channel.set_product_mz(NmzOf(compound.product_mz));
  }

  const uint8_t header[64] = {};
  // The second span points into a temporary string, which lives until WriteStream has returned.
  WriteStream(rawData, u"Mass Parameters", {ArrayBytes(header), ArrayBytes(method.SerializeAsString())});
}

void WriteCalibration(IStorage& tuning) {
  ZERN::Tuning::TofCalibrationTable table;
  for (const double mz : {100, 400, 900}) {
    auto& entry = *table.add_entries();
    entry.set_mz_1nmz(NmzOf(mz));
    entry.set_tof(TofOf(mz));
  }
  ZERN::Tuning::TofCalibrationTableSet tables;
  // The same table goes in for three pulser frequencies in both polarities, six copies in all.
  for (int pulserFrequency = 0; pulserFrequency < 3; ++pulserFrequency) {
    *tables.add_positive() = table;
    *tables.add_negative() = table;
  }
  WriteStream(tuning, u"TOF Calibration Table", {ArrayBytes(tables.SerializeAsString())});
}

void WriteProcessingSettings(IStorage& settings) {
  // The other settings streams may be absent, which means their defaults.
  using namespace IOModuleZERN;
  WriteStream(settings, u"Precursor Sort Filter Parameter",
              {RecordBytes(S_PRECURSOR_SORTFILTER_HEADER()), RecordBytes(S_PRECURSOR_SORT_PARAM{DDASort_ScanNo}),
               RecordBytes(S_PRECURSOR_EXTRACT_PARAM()), RecordBytes(S_PRECURSOR_FILTER_EACH_PARAM())});
}

}  // namespace Demo
