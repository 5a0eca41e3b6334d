using System;
using System.Runtime.InteropServices;
using System.Threading;

namespace IOModuleZERN
{
    /// <summary>
    /// One open measurement. The headers in include/iomodulezern describe each operation, its units and its records.
    /// An instance serves one thread at a time, and answers with E_UNEXPECTED once it is disposed.
    /// </summary>
    /// <remarks>
    /// A <c>ValueType</c> parameter is a boxed <c>IntPtr</c>: the address of the caller's input. A <c>ref IntPtr</c>
    /// holds the address of the caller's block for the result, and is left as it is; only <c>pRetTimeList</c>,
    /// <c>pLoopTimeList</c>, <c>pParentAveragedScanList</c> and <c>pIntensity</c> receive the address of a new block.
    /// <c>Marshal.FreeCoTaskMem</c> frees whatever an operation hands out.
    /// </remarks>
    public class ZERNLibWrapper : IDisposable
    {
        private IntPtr m_wrapper;

        /// <summary>Takes over the caller's reference to each of the three storages, and reads nothing yet.</summary>
        public ZERNLibWrapper(IntPtr storage, IntPtr storageTuning, IntPtr storageFormat)
        {
            Marshal.ThrowExceptionForHR(
                NativeMethods.ZERNLibWrapper_Create(storage, storageTuning, storageFormat, out m_wrapper));
        }

        ~ZERNLibWrapper()
        {
            Dispose(false);
        }

        /// <summary>Closes the measurement and releases its storages.</summary>
        public void Dispose()
        {
            Dispose(true);
            GC.SuppressFinalize(this);
        }

        // Scans, times and events.

        public int ZERNRawData_GetTotalSegment(ref IntPtr pTotalSegment) =>
            NativeMethods.ZERNRawData_GetTotalSegment(Handle, pTotalSegment);

        public int ZERNRawData_GetTotalScan(ref IntPtr pTotalScan) =>
            NativeMethods.ZERNRawData_GetTotalScan(Handle, pTotalScan);

        public int ZERNRawData_GetTotalTime(ref IntPtr pTotalTime) =>
            NativeMethods.ZERNRawData_GetTotalTime(Handle, pTotalTime);

        public int ZERNRawData_GetEventCountInSegment(ref IntPtr pEventCount, short segmentNo) =>
            NativeMethods.ZERNRawData_GetEventCountInSegment(Handle, pEventCount, segmentNo);

        public int ZERNRawData_GetEventCountInScan(ref IntPtr pEventCount, int scanNo) =>
            NativeMethods.ZERNRawData_GetEventCountInScan(Handle, pEventCount, scanNo);

        public int ZERNRawData_GetEventNo(ref IntPtr pEventNo, short segmentNo, short eventIndex) =>
            NativeMethods.ZERNRawData_GetEventNo(Handle, pEventNo, segmentNo, eventIndex);

        public int ZERNRawData_ScanToEventNo(ref IntPtr pEventNo, uint scanNo) =>
            NativeMethods.ZERNRawData_ScanToEventNo(Handle, pEventNo, scanNo);

        public int ZERNRawData_ScanToRTime(ref IntPtr pRetTime, uint scanNo) =>
            NativeMethods.ZERNRawData_ScanToRTime(Handle, pRetTime, scanNo);

        public int ZERNRawData_RTimeToScan(ref IntPtr pScanNo, int retTime, short eventNo) =>
            NativeMethods.ZERNRawData_RTimeToScan(Handle, pScanNo, retTime, eventNo);

        public int ZERNRawData_GetStartEndRTScanNo(
            short eventNo, ref IntPtr pStartRT, ref IntPtr pEndRT, ref IntPtr pStartScanNo, ref IntPtr pEndScanNo) =>
            NativeMethods.ZERNRawData_GetStartEndRTScanNo(Handle, eventNo, pStartRT, pEndRT, pStartScanNo, pEndScanNo);

        public int ZERNRawData_GetLoopTopScanNo(ref IntPtr pScanNo, int fromRTime) =>
            NativeMethods.ZERNRawData_GetLoopTopScanNo(Handle, pScanNo, fromRTime);

        public int ZERNRawData_ScanNoToSameLoopScanNo(ref IntPtr pScanNo, uint srcScanNo, short eventNo) =>
            NativeMethods.ZERNRawData_ScanNoToSameLoopScanNo(Handle, pScanNo, srcScanNo, eventNo);

        public int ZERNRawData_GetPreNextScanNoInSameEventWrapper(
            ref IntPtr pTargetScanNo, uint startScanNo, bool previousSearch) =>
            NativeMethods.ZERNRawData_GetPreNextScanNoInSameEventWrapper(
                Handle, pTargetScanNo, startScanNo, previousSearch);

        public uint ZERNRawData_GetNextScanNo(uint scanNo, short direction, short eventNo) =>
            NativeMethods.ZERNRawData_GetNextScanNo(Handle, scanNo, direction, eventNo);

        // Chromatograms.

        public int ZERNRawData_GetTIC(ref IntPtr pMassChrom, int startRT, int endRT, short eventNo, ushort polarity) =>
            NativeMethods.ZERNRawData_GetTIC(Handle, pMassChrom, startRT, endRT, eventNo, polarity);

        public int ZERNRawData_GetBPC(ref IntPtr pMassChrom, int startRT, int endRT, short eventNo, ushort polarity) =>
            NativeMethods.ZERNRawData_GetBPC(Handle, pMassChrom, startRT, endRT, eventNo, polarity);

        public int ZERNRawData_GetMC(
            ref IntPtr pMassChrom, int startRT, int endRT, int startMass, int endMass, short eventNo, ushort polarity,
            short channel) =>
            NativeMethods.ZERNRawData_GetMC(
                Handle, pMassChrom, startRT, endRT, startMass, endMass, eventNo, polarity, channel);

        public int ZERNRawData_GetMultiMC(
            ref IntPtr pMassChromArry, short mcCount, int startRT, int endRT, ValueType pStartMassList,
            ValueType pEndMassList, short segmentNo, short eventNo, ushort polarity) =>
            NativeMethods.ZERNRawData_GetMultiMC(
                Handle, pMassChromArry, mcCount, startRT, endRT, Unbox(pStartMassList), Unbox(pEndMassList), segmentNo,
                eventNo, polarity);

        public int ZERNRawData_GetMIC(
            ref IntPtr pMassChrom, int startRT, int endRT, int micPageId, short eventNo, ushort polarity) =>
            NativeMethods.ZERNRawData_GetMIC(Handle, pMassChrom, startRT, endRT, micPageId, eventNo, polarity);

        // Spectra.

        public int ZERNRawData_GetSpectrum(
            ref IntPtr pMassSpec, int retTime, short eventNo, ushort polarity, bool profile) =>
            NativeMethods.ZERNRawData_GetSpectrum(Handle, pMassSpec, retTime, eventNo, polarity, profile);

        public int ZERNRawData_GetSpectrumByScanNo(ref IntPtr pMassSpec, uint scanNo, ushort polarity, bool profile) =>
            NativeMethods.ZERNRawData_GetSpectrumByScanNo(Handle, pMassSpec, scanNo, polarity, profile);

        public int ZERNRawData_GetSpcListSpectrum(
            ref IntPtr pMassSpec, ValueType pMassSpcList, ushort polarity, short nSubtractInfoNum,
            ValueType pSubtractInfo, bool profile) =>
            NativeMethods.ZERNRawData_GetSpcListSpectrum(
                Handle, pMassSpec, Unbox(pMassSpcList), polarity, nSubtractInfoNum, Unbox(pSubtractInfo), profile);

        public int ZERNRawData_GetAveragedScanData(
            ref IntPtr pMassSpec, ValueType pAveragedScanList, ref IntPtr pRetTimeList, ref IntPtr pLoopTimeList,
            ushort polarity, bool profile) =>
            NativeMethods.ZERNRawData_GetAveragedScanData(
                Handle, pMassSpec, Unbox(pAveragedScanList), ref pRetTimeList, ref pLoopTimeList, polarity, profile);

        public int ZERNRawData_GetParentScanList(ref IntPtr pParentAveragedScanList, ValueType pAveragedScanList) =>
            NativeMethods.ZERNRawData_GetParentScanList(Handle, ref pParentAveragedScanList, Unbox(pAveragedScanList));

        public int ZERNRawData_GetReferenceIonIntensityBySpectrum(
            ValueType pMassSpcList, int targetMass, int targetEndMass, ValueType pIdentMassList, int identMassListSize,
            ushort polarity, ref IntPtr pIntensity) =>
            NativeMethods.ZERNRawData_GetReferenceIonIntensityBySpectrum(
                Handle, Unbox(pMassSpcList), targetMass, targetEndMass, Unbox(pIdentMassList), identMassListSize,
                polarity, ref pIntensity);

        // Precursor lists.

        public int ZERNRawData_GetPrecursorList(
            bool isFiltering, ValueType pPrecursorFilter, ValueType pSegmentArray, short ifType, double startRt,
            double endRt, ref IntPtr pPrecursorResult) =>
            NativeMethods.ZERNRawData_GetPrecursorList(
                Handle, isFiltering, Unbox(pPrecursorFilter), Unbox(pSegmentArray), ifType, startRt, endRt,
                pPrecursorResult);

        protected virtual void Dispose(bool disposing)
        {
            IntPtr wrapper = Interlocked.Exchange(ref m_wrapper, IntPtr.Zero);
            if (wrapper != IntPtr.Zero) NativeMethods.ZERNLibWrapper_Destroy(wrapper);
        }

        // A HandleRef keeps the finalizer from running during a call.
        private HandleRef Handle => new HandleRef(this, m_wrapper);

        private static IntPtr Unbox(ValueType address) => address == null ? IntPtr.Zero : (IntPtr)address;
    }
}
