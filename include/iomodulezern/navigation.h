/* From one coordinate of a measurement to another: segments, events, scans, loops and retention times (ms).
 *
 * A loop is one round through the events of a segment. S_FALSE means that there is no such scan or event.
 */
#pragma once

#include "iomodulezern/measurement.h"

ZERN_API HRESULT ZERNRawData_GetTotalSegment(ZERNLibWrapper* wrapper, int16_t* pTotalSegment);
ZERN_API HRESULT ZERNRawData_GetTotalScan(ZERNLibWrapper* wrapper, uint32_t* pTotalScan);
ZERN_API HRESULT ZERNRawData_GetTotalTime(ZERNLibWrapper* wrapper, int32_t* pTotalTime);

ZERN_API HRESULT ZERNRawData_GetEventCountInSegment(ZERNLibWrapper* wrapper, int16_t* pEventCount, int16_t segmentNo);

/* The number of events in the loop after the scan's, or in its own when that is the last. An event with several
 * channels counts once. */
ZERN_API HRESULT ZERNRawData_GetEventCountInScan(ZERNLibWrapper* wrapper, int16_t* pEventCount, int32_t scanNo);

/* The number of a segment's first, second, ... event. */
ZERN_API HRESULT ZERNRawData_GetEventNo(ZERNLibWrapper* wrapper, int16_t* pEventNo, int16_t segmentNo,
                                        int16_t eventIndex);

ZERN_API HRESULT ZERNRawData_ScanToEventNo(ZERNLibWrapper* wrapper, int16_t* pEventNo, uint32_t scanNo);

/* A scan that was not acquired has the time -1. In a run without channels, a scan beyond the last counts as the last.
 */
ZERN_API HRESULT ZERNRawData_ScanToRTime(ZERNLibWrapper* wrapper, int32_t* pRetTime, uint32_t scanNo);

/* The centroid scan of an event at a retention time. An `eventNo` of 0 or less means any event. */
ZERN_API HRESULT ZERNRawData_RTimeToScan(ZERNLibWrapper* wrapper, uint32_t* pScanNo, int32_t retTime, int16_t eventNo);

/* The times and numbers of an event's first and last centroid scan. Here an address may be null. */
ZERN_API HRESULT ZERNRawData_GetStartEndRTScanNo(ZERNLibWrapper* wrapper, int16_t eventNo, int32_t* pStartRT,
                                                 int32_t* pEndRT, uint32_t* pStartScanNo, uint32_t* pEndScanNo);

/* The first scan of the loop at a retention time. */
ZERN_API HRESULT ZERNRawData_GetLoopTopScanNo(ZERNLibWrapper* wrapper, uint32_t* pScanNo, int32_t fromRTime);

/* The scan of an event in the loop of another scan. */
ZERN_API HRESULT ZERNRawData_ScanNoToSameLoopScanNo(ZERNLibWrapper* wrapper, uint32_t* pScanNo, uint32_t srcScanNo,
                                                    int16_t eventNo);

/* The previous or the next scan of the same event. */
ZERN_API HRESULT ZERNRawData_GetPreNextScanNoInSameEventWrapper(ZERNLibWrapper* wrapper, uint32_t* pTargetScanNo,
                                                                uint32_t startScanNo, bool previousSearch);

/* Returns the event's scan in an earlier loop (`direction` < 0), in the scan's own loop (0) or in a later one (> 0).
 * With an `eventNo` of -1 it is that loop's first scan. The result is 0 where there is none or a stream cannot be read,
 * and a failed HRESULT, taken as unsigned, where the call itself is rejected. */
ZERN_API uint32_t ZERNRawData_GetNextScanNo(ZERNLibWrapper* wrapper, uint32_t scanNo, int16_t direction,
                                            int16_t eventNo);
