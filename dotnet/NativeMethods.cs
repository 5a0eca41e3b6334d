using System;
using System.Runtime.InteropServices;

namespace IOModuleZERN
{
    /// <summary>The exports of libiomodulezern.so.</summary>
    internal static class NativeMethods
    {
        private const string Library = "libiomodulezern";
        private const CallingConvention Cdecl = CallingConvention.Cdecl;

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNStorage_Open(byte[] path, out IntPtr root);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNStorage_OpenChild(IntPtr parent, byte[] name, out IntPtr child);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern void ZERNStorage_Release(IntPtr storage);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNLibWrapper_Create(IntPtr raw, IntPtr tuning, IntPtr format, out IntPtr wrapper);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern void ZERNLibWrapper_Destroy(IntPtr wrapper);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetTotalSegment(HandleRef wrapper, IntPtr pTotalSegment);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetTotalScan(HandleRef wrapper, IntPtr pTotalScan);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetTotalTime(HandleRef wrapper, IntPtr pTotalTime);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetEventCountInSegment(
            HandleRef wrapper, IntPtr pEventCount, short segmentNo);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetEventCountInScan(HandleRef wrapper, IntPtr pEventCount, int scanNo);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetEventNo(
            HandleRef wrapper, IntPtr pEventNo, short segmentNo, short eventIndex);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_ScanToEventNo(HandleRef wrapper, IntPtr pEventNo, uint scanNo);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_ScanToRTime(HandleRef wrapper, IntPtr pRetTime, uint scanNo);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_RTimeToScan(
            HandleRef wrapper, IntPtr pScanNo, int retTime, short eventNo);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetStartEndRTScanNo(
            HandleRef wrapper, short eventNo, IntPtr pStartRT, IntPtr pEndRT, IntPtr pStartScanNo, IntPtr pEndScanNo);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetLoopTopScanNo(HandleRef wrapper, IntPtr pScanNo, int fromRTime);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_ScanNoToSameLoopScanNo(
            HandleRef wrapper, IntPtr pScanNo, uint srcScanNo, short eventNo);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetPreNextScanNoInSameEventWrapper(
            HandleRef wrapper, IntPtr pTargetScanNo, uint startScanNo,
            [MarshalAs(UnmanagedType.I1)] bool previousSearch);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern uint ZERNRawData_GetNextScanNo(
            HandleRef wrapper, uint scanNo, short direction, short eventNo);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetTIC(
            HandleRef wrapper, IntPtr pMassChrom, int startRT, int endRT, short eventNo, ushort polarity);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetBPC(
            HandleRef wrapper, IntPtr pMassChrom, int startRT, int endRT, short eventNo, ushort polarity);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetMC(
            HandleRef wrapper, IntPtr pMassChrom, int startRT, int endRT, int startMass, int endMass, short eventNo,
            ushort polarity, short channel);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetMultiMC(
            HandleRef wrapper, IntPtr pMassChromArry, short mcCount, int startRT, int endRT, IntPtr pStartMassList,
            IntPtr pEndMassList, short segmentNo, short eventNo, ushort polarity);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetMIC(
            HandleRef wrapper, IntPtr pMassChrom, int startRT, int endRT, int micPageId, short eventNo,
            ushort polarity);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetSpectrum(
            HandleRef wrapper, IntPtr pMassSpec, int retTime, short eventNo, ushort polarity,
            [MarshalAs(UnmanagedType.I1)] bool profile);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetSpectrumByScanNo(
            HandleRef wrapper, IntPtr pMassSpec, uint scanNo, ushort polarity,
            [MarshalAs(UnmanagedType.I1)] bool profile);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetSpcListSpectrum(
            HandleRef wrapper, IntPtr pMassSpec, IntPtr pMassSpcList, ushort polarity, short nSubtractInfoNum,
            IntPtr pSubtractInfo, [MarshalAs(UnmanagedType.I1)] bool profile);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetAveragedScanData(
            HandleRef wrapper, IntPtr pMassSpec, IntPtr pAveragedScanList, ref IntPtr pRetTimeList,
            ref IntPtr pLoopTimeList, ushort polarity, [MarshalAs(UnmanagedType.I1)] bool profile);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetParentScanList(
            HandleRef wrapper, ref IntPtr pParentAveragedScanList, IntPtr pAveragedScanList);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetReferenceIonIntensityBySpectrum(
            HandleRef wrapper, IntPtr pMassSpcList, int targetMass, int targetEndMass, IntPtr pIdentMassList,
            int identMassListSize, ushort polarity, ref IntPtr pIntensity);

        [DllImport(Library, CallingConvention = Cdecl)]
        internal static extern int ZERNRawData_GetPrecursorList(
            HandleRef wrapper, [MarshalAs(UnmanagedType.I1)] bool isFiltering, IntPtr pPrecursorFilter,
            IntPtr pSegmentArray, short ifType, double startRt, double endRt, IntPtr pPrecursorResult);
    }
}
