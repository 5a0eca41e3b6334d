// A managed host that calls every operation on the measurement of writemeasurement.cpp.
using System;
using System.IO;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;
using System.Threading;
using IOModuleZERN;

internal static class HostTest
{
    private const int E_UNEXPECTED = unchecked((int)0x8000FFFF);
    private const int E_INVALIDARG = unchecked((int)0x80070057);
    private const int Mz = 10000;

    private static IntPtr s_result = Marshal.AllocHGlobal(256);
    private static string s_path;
    private static int s_failures;

    private static int Main(string[] args)
    {
        s_path = args[0];
        using (ZERNLibWrapper wrapper = Open())
        {
            Navigates(wrapper);
            ReadsChromatograms(wrapper);
            ReadsSpectra(wrapper);
            ReadsScanLists(wrapper);
        }
        DisposeReleasesTheStoragesOnce();
        TheFinalizerReleasesTheStorages();
        return s_failures == 0 ? 0 : 1;
    }

    private static void Navigates(ZERNLibWrapper w)
    {
        Expect(1, Int16(w.ZERNRawData_GetTotalSegment(ref s_result)));
        Expect(2, Int16(w.ZERNRawData_GetEventCountInSegment(ref s_result, 1)));
        Expect(2, Int16(w.ZERNRawData_GetEventCountInScan(ref s_result, 3)));
        Expect(2, Int16(w.ZERNRawData_GetEventNo(ref s_result, 1, 2)));
        Expect(2, Int16(w.ZERNRawData_ScanToEventNo(ref s_result, 4)));
        Expect(6, Int32(w.ZERNRawData_GetTotalScan(ref s_result)));
        Expect(3500, Int32(w.ZERNRawData_GetTotalTime(ref s_result)));
        Expect(2500, Int32(w.ZERNRawData_ScanToRTime(ref s_result, 4)));
        Expect(3, Int32(w.ZERNRawData_RTimeToScan(ref s_result, 2000, 1)));
        Expect(3, Int32(w.ZERNRawData_GetLoopTopScanNo(ref s_result, 2500)));
        Expect(4, Int32(w.ZERNRawData_ScanNoToSameLoopScanNo(ref s_result, 3, 2)));
        Expect(1, Int32(w.ZERNRawData_GetPreNextScanNoInSameEventWrapper(ref s_result, 3, true)));
        Expect(5, Int32(w.ZERNRawData_GetPreNextScanNoInSameEventWrapper(ref s_result, 3, false)));
        Expect(2, w.ZERNRawData_GetNextScanNo(3, -1, 2));

        IntPtr endRT = s_result + 4, startScan = s_result + 8, endScan = s_result + 12;
        Expect(1500, Int32(w.ZERNRawData_GetStartEndRTScanNo(2, ref s_result, ref endRT, ref startScan, ref endScan)));
        Expect(3500, Marshal.ReadInt32(endRT));
        Expect(2, Marshal.ReadInt32(startScan));
        Expect(6, Marshal.ReadInt32(endScan));
    }

    private static void ReadsChromatograms(ZERNLibWrapper w)
    {
        Expect(110 + 210 + 310, ChromatogramSum(w.ZERNRawData_GetTIC(ref s_result, 0, 0, 1, 0), s_result));
        Expect(200 + 300, ChromatogramSum(w.ZERNRawData_GetBPC(ref s_result, 2000, 3000, 1, 0), s_result));
        Expect(600, ChromatogramSum(w.ZERNRawData_GetMC(ref s_result, 0, 0, 399 * Mz, 401 * Mz, 1, 0, 0), s_result));
        Expect(30, ChromatogramSum(w.ZERNRawData_GetMIC(ref s_result, 0, 0, -1, 1, 0), s_result));

        IntPtr starts = Block(899 * Mz), ends = Block(901 * Mz);
        int hr = w.ZERNRawData_GetMultiMC(ref s_result, 1, 0, 0, starts, ends, 1, 1, 0);
        IntPtr chromatograms = Marshal.ReadIntPtr(s_result, 2);
        Expect(30, ChromatogramSum(hr, chromatograms));
        Marshal.FreeCoTaskMem(chromatograms);
        Expect(E_INVALIDARG, w.ZERNRawData_GetMultiMC(ref s_result, 1, 0, 0, null, ends, 1, 1, 0));
    }

    private static void ReadsSpectra(ZERNLibWrapper w)
    {
        const int TotalIntensity = 10;
        Expect(210, Int32(w.ZERNRawData_GetSpectrum(ref s_result, 2000, 1, 0, false), TotalIntensity));
        Expect(7, Int32(w.ZERNRawData_GetSpectrumByScanNo(ref s_result, 4, 0, false), TotalIntensity));

        IntPtr request = Block(new byte[12], 3000, new byte[40], (short)1);
        Expect(310, Int32(w.ZERNRawData_GetSpcListSpectrum(ref s_result, request, 0, 0, null, false), TotalIntensity));

        IntPtr ranges = Block((short)1, Block(899 * Mz), Block(901 * Mz)), intensities = IntPtr.Zero;
        Expect(0, w.ZERNRawData_GetReferenceIonIntensityBySpectrum(
            request, 399 * Mz, 401 * Mz, ranges, 1, 0, ref intensities));
        Expect(300, (long)BitConverter.Int64BitsToDouble(Marshal.ReadInt64(intensities, 4)));
        Expect(10, (long)BitConverter.Int64BitsToDouble(Marshal.ReadInt64(intensities, 12)));
        Marshal.FreeCoTaskMem(intensities);
    }

    private static void ReadsScanLists(ZERNLibWrapper w)
    {
        IntPtr times = IntPtr.Zero, loopTimes = IntPtr.Zero, parents = IntPtr.Zero;
        Expect(0, w.ZERNRawData_GetAveragedScanData(
            ref s_result, Block((short)2, Block(1, 5)), ref times, ref loopTimes, 0, false));
        Expect(3000, TakeList(times).Last());
        Expect(2, TakeList(loopTimes).Length);

        Expect(0, w.ZERNRawData_GetParentScanList(ref parents, Block((short)1, Block(4))));
        Expect(3, TakeList(parents).Single());

        // The stored settings are used, so the time window is written into the filter.
        IntPtr filter = Block(new byte[92]), segments = Block(1, Block(1, Block(101), 0, 4000));
        Expect(0, Int16(w.ZERNRawData_GetPrecursorList(true, filter, segments, 0, 1000.0, 2000.0, ref s_result)));
        Expect(2000, (long)BitConverter.Int64BitsToDouble(Marshal.ReadInt64(filter, 84)));
    }

    private static void DisposeReleasesTheStoragesOnce()
    {
        ZERNLibWrapper wrapper = Open();
        Expect(1, OpenFileCount());
        wrapper.Dispose();
        Expect(0, OpenFileCount());
        wrapper.Dispose();
        Expect(E_UNEXPECTED, wrapper.ZERNRawData_GetTotalScan(ref s_result));
    }

    private static void TheFinalizerReleasesTheStorages()
    {
        // On a thread of its own, so that no stale reference stays on a stack that the collector scans.
        var thread = new Thread(() =>
        {
            ZERNLibWrapper wrapper = Open();
            Expect(1, OpenFileCount());
            GC.KeepAlive(wrapper);
        });
        thread.Start();
        thread.Join();
        for (int attempt = 0; attempt < 100 && OpenFileCount() != 0; ++attempt)
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
        }
        Expect(0, OpenFileCount());
    }

    private static ZERNLibWrapper Open()
    {
        IntPtr root, raw, tuning, settings;
        Expect(0, ZERNStorage.Open(s_path, out root));
        Expect(0, ZERNStorage.OpenChild(root, "Raw Data", out raw));
        Expect(0, ZERNStorage.OpenChild(root, "Tuning", out tuning));
        Expect(0, ZERNStorage.OpenChild(root, "Settings", out settings));
        ZERNStorage.Release(root);
        return new ZERNLibWrapper(raw, tuning, settings);
    }

    // The file stays open for as long as any of its storages is held.
    private static int OpenFileCount() =>
        Directory.GetFileSystemEntries("/proc/self/fd").Count(link =>
        {
            var target = new byte[4096];
            int length = Math.Max(0, (int)readlink(link, target, (IntPtr)target.Length));
            return Encoding.UTF8.GetString(target, 0, length).EndsWith(Path.GetFileName(s_path));
        });

    [DllImport("libc")]
    private static extern IntPtr readlink(string link, byte[] target, IntPtr size);

    // A packed record of these fields.
    private static IntPtr Block(params object[] fields)
    {
        IntPtr block = Marshal.AllocHGlobal(256), next = block;
        foreach (object field in fields)
        {
            var bytes = field as byte[];
            if (bytes != null) Marshal.Copy(bytes, 0, next, bytes.Length);
            else Marshal.StructureToPtr(field, next, false);
            next += bytes?.Length ?? Marshal.SizeOf(field);
        }
        return block;
    }

    // These three give an operation's result after S_OK, and else a negative number.

    private static int Int16(int hr) => hr != 0 ? Math.Min(hr, -1) : Marshal.ReadInt16(s_result);

    private static int Int32(int hr, int offset = 0) =>
        hr != 0 ? Math.Min(hr, -1) : Marshal.ReadInt32(s_result, offset);

    private static int ChromatogramSum(int hr, IntPtr chromatogram)
    {
        const int PointCount = 56, Points = 60, PointSize = 9, Intensity = 4;
        if (hr != 0) return Math.Min(hr, -1);
        IntPtr points = Marshal.ReadIntPtr(chromatogram, Points);
        int sum = Enumerable.Range(0, Marshal.ReadInt32(chromatogram, PointCount))
            .Sum(i => Marshal.ReadInt32(points, i * PointSize + Intensity));
        Marshal.FreeCoTaskMem(points);
        return sum;
    }

    private static int[] TakeList(IntPtr list)
    {
        var values = new int[Marshal.ReadInt16(list)];
        IntPtr array = Marshal.ReadIntPtr(list, 2);
        Marshal.Copy(array, values, 0, values.Length);
        Marshal.FreeCoTaskMem(array);
        Marshal.FreeCoTaskMem(list);
        return values;
    }

    private static void Expect(long expected, long actual, [CallerLineNumber] int line = 0)
    {
        if (actual == expected) return;
        Console.Error.WriteLine($"HostTest.cs({line}): expected {expected}, got {actual} (0x{actual:X8})");
        ++s_failures;
    }
}
