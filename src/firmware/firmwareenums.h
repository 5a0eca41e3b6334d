// The firmware's codes. This library carries them as numbers, and so names none of their values.
#pragma once

#include <cstdint>

namespace ZERN::FW {

// With a fixed underlying type, an enum can hold every int32_t value, so a code without a name
// here survives a static_cast in both directions.
enum class Polarity : int32_t {};
enum class IonAccumulation : int32_t {};
enum class SwitchState : int32_t {};
enum class SwitchErrLog : int32_t {};
enum class ExistenceState : int32_t {};
enum class ValidInvalidData : int32_t {};
enum class OpenCloseState : int32_t {};
enum class ConnectState : int32_t {};
enum class CollisionCellControlMode : int32_t {};
enum class AcqEventAcqMode : int32_t {};
// A scoped enum does not convert to an integer by itself, so using this one, TempIndex or
// FlowrateIndex as a subscript takes a cast.
enum class EventVoltIndex : int32_t {};
enum class CollisionEnergyMode : int32_t {};
enum class CESDirection : int32_t {};
enum class SelectType : int32_t {};
// The DDA modes and orders are separate types, so passing one in place of another does not
// compile, even when their numbers are equal.
enum class DDATriggerMode : int32_t {};
enum class DDASelectMode : int32_t {};
enum class DDAOrder : int32_t {};
enum class DDAPriDefOrder : int32_t {};
enum class ScanAcqType : int32_t {};
enum class VoltCtrlMethodSet : int32_t {};
enum class TempIndex : int32_t {};
enum class FlowrateIndex : int32_t {};
enum class PeakMonAcqMode : int32_t {};
enum class PeakMonitType : int32_t {};
enum class InitParamVoltCtrlMode : int32_t {};
enum class GasPort : int32_t {};
enum class TCPort : int32_t {};
enum class PIMeaning : int32_t {};
enum class POUsage : int32_t {};
enum class InterLockState : int32_t {};
enum class IonMode : int32_t {};
// Words such as ulAcqMode in TS_SpectraDataHead are uint32_t. Casting one to a type of this file
// makes values above 2147483647 negative: 0xFFFFFFFF becomes -1.
enum class SpecAcqMode : int32_t {};
enum class AutoMsmsEvent : int32_t {};
enum class DataType : int32_t {};
enum class CompressType : int32_t {};
enum class RmpUpSpdMode : int32_t {};
enum class Q1RFAVolMode : int32_t {};
enum class Q1UGndMode : int32_t {};
enum class PGPressConvState : int32_t {};
enum class PSShutdownState : int32_t {};
// Scoped enums have no bit operators, so testing or joining bits means casting to int32_t first
// and back afterwards.
enum class TOFHVAutoretJudgeBit : int32_t {};
enum class TOFHVStartupState : int32_t {};
enum class TOFTempShutdownState : int32_t {};
enum class TOFTempStartupState : int32_t {};
enum class VacShutdownState : int32_t {};
enum class VacStartupState : int32_t {};
enum class InstShutdownState : int32_t {};
enum class InstShutdownMode : int32_t {};
enum class InstStartupState : int32_t {};
// Value initialisation gives 0. Nothing here says whether 0 is a real code, so do not take it as a
// mark for "not set".
enum class IFConnectStatus : int32_t {};
enum class HVPSConnectStatus : int32_t {};
enum class IFRegPtn : int32_t {};
enum class IFType : int32_t {};
enum class IFTypeAddInfo : int32_t {};
enum class IFTypeAddFwInfo : int32_t {};
enum class GasState : int32_t {};
enum class SIFConnectStatus : int32_t {};
enum class AnalysisStatus : int32_t {};
enum class MethodSetStatus : int32_t {};
enum class InitParamSetStatus : int32_t {};
enum class ChargeValenceParaSetStatus : int32_t {};
enum class MeasurementMode : int32_t {};
enum class TimeProgramStatus : int32_t {};
enum class ServiceMode : int32_t {};
enum class CPUBootMode : int32_t {};
enum class DivertValvePositionMode : int32_t {};
enum class DivertValvePosition : int32_t {};
enum class HeaterPort : int32_t {};
enum class TMPOperateMode : int32_t {};
enum class CDSActivateStatus : int32_t {};
enum class CDSFeedStatus : int32_t {};
enum class QTOFSaverStatus : int32_t {};
// Without enumerators, case labels in a switch need casts, and the compiler cannot warn about a
// code that was left out.
enum class VacSysStatus : int32_t {};
enum class TMPTurnStatus : int32_t {};
enum class TofDetHvStatus : int32_t {};
enum class DigitizerStatus : int32_t {};
enum class UsbSpeed : int32_t {};
enum class MassAccuracyMode : int32_t {};
enum class SystemStatus : int32_t {};
enum class AssistGasFcTcCtrl : int32_t {};
enum class MSAcqQ1RFMode : int32_t {};
enum class AcqFireCycle : int32_t {};
enum class ContBoardState : int32_t {};
enum class FlagCtrl : int32_t {};
enum class AccuracyState : int32_t {};
enum class FanStatus : int32_t {};
// Like the types above, this one is four bytes wide. A narrower type could cut off codes and would
// change the layout of a structure that holds one.
enum class EventSetAns : int32_t {};

}  // namespace ZERN::FW
