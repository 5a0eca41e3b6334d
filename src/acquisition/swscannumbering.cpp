#include "acquisition/swscannumbering.h"

#include <utility>

bool CSWScanNumbering::OpensGroup(const SWScanSpectrum& spectrum) const {
  return m_group.size == 0 || m_group.channel_count <= 1 || spectrum.sw_event_no != m_group.sw_event_no ||
         spectrum.loop_no != m_group.loop_no;
}

uint32_t CSWScanNumbering::Add(const SWScanSpectrum& spectrum) {
  if (OpensGroup(spectrum)) {
    CloseGroup();
    m_group = {.sw_event_no = spectrum.sw_event_no,
               .channel_count = spectrum.channel_count,
               .loop_no = spectrum.loop_no,
               .first_fw_scan_no = spectrum.fw_scan_no};
  }
  m_group.last_fw_scan_no = spectrum.fw_scan_no;
  m_group.last_channel_no = spectrum.channel_no;
  ++m_group.size;
  if (m_group.sw_scan_no == 0 && std::cmp_greater_equal(m_group.size, m_group.channel_count))
    m_group.sw_scan_no = m_lastSWScanNo += FollowsGap() ? 2 : 1;
  return m_group.sw_scan_no;
}

void CSWScanNumbering::CloseGroup() {
  if (m_group.size == 0) return;
  const bool isComplete = m_group.sw_scan_no != 0;
  const bool hasGap = FollowsGap() || std::cmp_greater(m_group.last_channel_no, m_group.size);
  // FW scans missing before an incomplete group, or a channel missing before its last one, are left for the next SW
  // scan to show.
  if (isComplete || !hasGap) m_lastFwScanNo = m_group.last_fw_scan_no;
}
