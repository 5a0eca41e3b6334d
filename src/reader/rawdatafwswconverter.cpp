/*
 * Turns a firmware scan number into a software scan and channel number by way of the scan's
 * centroid index number, the key for both lookups.
 */
#include "reader/rawdatafwswconverter.h"

#include "streams/rawdatastreamcentroidindexsw.h"
#include "streams/rawdatastreamretentiontime.h"

namespace ZERN {

HRESULT CRawDataFWSWConverter::Convert(SWScanInfo& swScanInfo, uint32_t fwScanNo) const {
  // Cleared first, so that the S_FALSE return leaves (0, 0).
  swScanInfo = {};
  const uint32_t indexNo = m_ptrStmRetentionTime->GetIndexNo(fwScanNo, SpectrumDataType_Centroid);
  if (indexNo == 0) return S_FALSE;

  swScanInfo = {m_ptrStmCentroidIdxSW->GetSWScanNo(indexNo), m_ptrStmCentroidIdxSW->GetChannelNo(indexNo)};
  return S_OK;
}

}  // namespace ZERN
