// The firmware's structures of fixed size that are carried as opaque bytes, and their views.
#pragma once

#include "firmware/structview.h"
#include "firmware/zernreadbuffer.h"

namespace ZERN::FW {

// The number is the size in bytes, and it is all that this library knows of the structure. It has
// to agree with the firmware, since no field is declared that could reveal a mismatch.
struct TS_InitialParameter : OpaqueStruct<13416> {};
struct TS_ChangeQ1ScanEvent : OpaqueStruct<240> {};
struct TS_TimeProgram : OpaqueStruct<3076> {};
struct TS_ManualCommand : OpaqueStruct<20> {};
struct TS_PioParam : OpaqueStruct<40> {};
struct TS_SerialNum : OpaqueStruct<16> {};
struct TS_DigitParam : OpaqueStruct<2688> {};
struct TS_CmdTCParameter : OpaqueStruct<124> {};
struct TS_CmdGasParameter : OpaqueStruct<76> {};
struct TS_InstStaupShtdwnParam : OpaqueStruct<248> {};
struct TS_LeakCheckParameter : OpaqueStruct<40> {};
struct TS_PGCalibInfo : OpaqueStruct<8> {};
struct TS_CDSParameter : OpaqueStruct<32> {};
struct TS_RFHVParam : OpaqueStruct<200> {};
struct TS_RealTimeClock : OpaqueStruct<8> {};
struct TS_InstHVAutoSwParam : OpaqueStruct<16> {};
struct TS_NonVolatileMemData : OpaqueStruct<31652> {};
struct TS_EepromData : OpaqueStruct<2044> {};
struct TS_EepromDigitData : OpaqueStruct<2816> {};
struct TS_EepromInitData : OpaqueStruct<2048> {};
struct TS_CmdTCAutoTuneParam : OpaqueStruct<12> {};
struct TS_EepromQ1Bias : OpaqueStruct<416> {};
struct TS_EepromCCExt : OpaqueStruct<1120> {};
struct TS_PulsarVolParam : OpaqueStruct<12> {};
// This has 2648 bytes, against 2688 in TS_DigitParam and 2816 in TS_EepromDigitData. The names are
// close, but the structures cannot stand in for each other.
struct TS_EepromDigitParam : OpaqueStruct<2648> {};
// CZERNUpdatePrgParam holds this in a buffer of dynamic size, so the 12 bytes need not be the size
// of the whole image there.
struct TS_UpdatePrgParam : OpaqueStruct<12> {};
struct TS_QTofStatus : OpaqueStruct<4188> {};
struct TS_HeaterPort : OpaqueStruct<4> {};
struct TS_DataSize : OpaqueStruct<4> {};
struct TS_MaximChargeIDParam : OpaqueStruct<88> {};
struct TS_ErrLogData : OpaqueStruct<6148> {};
// Several structures here have four bytes, so a size check cannot tell them apart. Only the type
// does.
struct TS_DigitPoke : OpaqueStruct<4> {};
struct TS_DigitPeekSetAdr : OpaqueStruct<4> {};
struct TS_DigitPeekGetData : OpaqueStruct<4> {};
struct TS_FwUpdateVersion : OpaqueStruct<16> {};
struct TS_FwUpdateStat : OpaqueStruct<4> {};
struct TS_FwUpdateDone : OpaqueStruct<4> {};
struct TS_AcqDataBuffState : OpaqueStruct<12> {};

}  // namespace ZERN::FW

// The view macros build the class name from their argument, as in CZERNRefEepromInitData. They
// stand outside the namespace because the views are used as global classes, and below the
// structures because they refer to them.
ZERN_FW_WRITABLE_VIEW(InitialParameter);
// Twin views give both a read-only class, CZERNRORef..., and a writable one, CZERNRef..., for the
// same structure.
ZERN_FW_TWIN_VIEWS(ChangeQ1ScanEvent);
ZERN_FW_WRITABLE_VIEW(TimeProgram);
ZERN_FW_TWIN_VIEWS(ManualCommand);
ZERN_FW_TWIN_VIEWS(PioParam);
ZERN_FW_TWIN_VIEWS(SerialNum);
ZERN_FW_WRITABLE_VIEW(DigitParam);
ZERN_FW_TWIN_VIEWS(CmdTCParameter);
ZERN_FW_TWIN_VIEWS(CmdGasParameter);
ZERN_FW_TWIN_VIEWS(InstStaupShtdwnParam);
ZERN_FW_TWIN_VIEWS(LeakCheckParameter);
ZERN_FW_TWIN_VIEWS(PGCalibInfo);
ZERN_FW_TWIN_VIEWS(CDSParameter);
ZERN_FW_TWIN_VIEWS(RFHVParam);
ZERN_FW_TWIN_VIEWS(RealTimeClock);
ZERN_FW_TWIN_VIEWS(InstHVAutoSwParam);
ZERN_FW_TWIN_VIEWS(NonVolatileMemData);
ZERN_FW_TWIN_VIEWS(EepromData);
ZERN_FW_TWIN_VIEWS(EepromDigitData);
ZERN_FW_TWIN_VIEWS(EepromInitData);
ZERN_FW_TWIN_VIEWS(CmdTCAutoTuneParam);
ZERN_FW_TWIN_VIEWS(EepromQ1Bias);
ZERN_FW_TWIN_VIEWS(EepromCCExt);
// The view says Pulser and the structure Pulsar, so the structure has to be named separately.
// Correcting one spelling alone would break the code that uses it.
ZERN_FW_TWIN_VIEWS_OF(PulserVolParam, TS_PulsarVolParam);
ZERN_FW_TWIN_VIEWS(EepromDigitParam);
ZERN_FW_TWIN_VIEWS(UpdatePrgParam);
// A read-only view suffices for CZERNInstStatus below, which names CZERNRORefQTofStatus as its
// view.
ZERN_FW_READ_ONLY_VIEW(QTofStatus);
ZERN_FW_WRITABLE_VIEW(HeaterPort);
ZERN_FW_READ_ONLY_VIEW(DataSize);
ZERN_FW_TWIN_VIEWS(MaximChargeIDParam);
ZERN_FW_READ_ONLY_VIEW(ErrLogData);
ZERN_FW_READ_ONLY_VIEW(DigitPoke);
// This view and the next also differ in name from their structures, which is why they use the form
// with two arguments.
ZERN_FW_READ_ONLY_VIEW_OF(DigitPeekAddress, TS_DigitPeekSetAdr);
ZERN_FW_READ_ONLY_VIEW_OF(DigitPeekData, TS_DigitPeekGetData);
ZERN_FW_READ_ONLY_VIEW(FwUpdateVersion);
ZERN_FW_READ_ONLY_VIEW(FwUpdateStat);
ZERN_FW_READ_ONLY_VIEW(FwUpdateDone);
ZERN_FW_READ_ONLY_VIEW(AcqDataBuffState);

/// The status block that the instrument reports.
class CZERNInstStatus : public CZERNFixedSizeStructWrapper<ZERN::FW::TS_QTofStatus, CZERNRORefQTofStatus> {};

// Unlike the status block, this holder is paired with the writable view, so its contents can be
// changed in place.
class CZERNEepromInitData : public CZERNFixedSizeStructWrapper<ZERN::FW::TS_EepromInitData, CZERNRefEepromInitData> {};

// The structure and the view must belong together: the view reads the holder's 2816 bytes as the
// structure it was declared for.
class CZERNEepromDigitData : public CZERNFixedSizeStructWrapper<ZERN::FW::TS_EepromDigitData, CZERNRefEepromDigitData> {
};
