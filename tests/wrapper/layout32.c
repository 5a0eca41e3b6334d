/* The binary interface that 32-bit hosts are built against. This file is only compiled, as C and with -m32. */
#include <stddef.h>

#include "iomodulezern/iomodulezern.h"

/* The prefix is pasted on so that the lines below can use short record names. A mismatch stops
   compilation with the record's name as the message. */
#define SIZE(record, size) _Static_assert(sizeof(ZERNLIB_S_##record) == (size), #record)
/* Offsets are bytes from the start of the record. Because the records leave no alignment gaps,
   resizing or inserting a field moves those behind it, and the first failing line points to the
   place of the change. */
#define AT(record, field, offset) _Static_assert(offsetof(ZERNLIB_S_##record, field) == (offset), #field)

/* Two four-byte fields and one byte make 9. Natural alignment would pad this to 12, and a host
   stepping through an array of points would go astray from the second one on. */
SIZE(ZERN_MASS_CHROMDATA, 9);
AT(ZERN_MASS_CHROMDATA, retention_time, 0);
AT(ZERN_MASS_CHROMDATA, intensity, 4);
AT(ZERN_MASS_CHROMDATA, saturated, 8);

/* The pointer at 60 takes four bytes under -m32, which gives 64. With eight-byte pointers the size
   would differ, so these numbers hold for 32-bit builds alone. */
SIZE(ZERN_MASS_CHROM, 64);
AT(ZERN_MASS_CHROM, min_intensity, 0);
AT(ZERN_MASS_CHROM, max_intensity, 4);
AT(ZERN_MASS_CHROM, start_mass, 8);
AT(ZERN_MASS_CHROM, end_mass, 12);
AT(ZERN_MASS_CHROM, segment_no, 16);
AT(ZERN_MASS_CHROM, event_no, 18);
AT(ZERN_MASS_CHROM, channel_no, 20);
AT(ZERN_MASS_CHROM, kind, 22);
AT(ZERN_MASS_CHROM, start_scan_no, 24);
AT(ZERN_MASS_CHROM, end_scan_no, 28);
AT(ZERN_MASS_CHROM, start_time, 32);
AT(ZERN_MASS_CHROM, end_time, 36);
AT(ZERN_MASS_CHROM, min_time_step, 40);
AT(ZERN_MASS_CHROM, polarity, 44);
AT(ZERN_MASS_CHROM, equal_time_steps, 46);
AT(ZERN_MASS_CHROM, exponent, 48);
AT(ZERN_MASS_CHROM, ion_mode, 50);
AT(ZERN_MASS_CHROM, acquisition_type, 52);
AT(ZERN_MASS_CHROM, ion_mode_copy, 54);
AT(ZERN_MASS_CHROM, point_count, 56);
AT(ZERN_MASS_CHROM, points, 60);

/* Two bytes come before the pointer, so it lies at 2 rather than at a multiple of four, and 2 + 4
   = 6. */
SIZE(CHROM_ARRAY, 6);
AT(CHROM_ARRAY, chromatograms, 2);

SIZE(ZERN_MASS_SPINFO, 24);
AT(ZERN_MASS_SPINFO, retention_time, 12);
AT(ZERN_MASS_SPINFO, start_time, 16);
AT(ZERN_MASS_SPINFO, end_time, 20);

/* From background to kind there are 48 - 24 = 24 bytes, exactly the size required of
   ZERN_MASS_SPINFO above. */
SIZE(ZERN_MASS_SPC_LIST, 58);
AT(ZERN_MASS_SPC_LIST, background, 24);
AT(ZERN_MASS_SPC_LIST, kind, 48);
AT(ZERN_MASS_SPC_LIST, background_mode, 50);
AT(ZERN_MASS_SPC_LIST, background_scan_count, 52);
AT(ZERN_MASS_SPC_LIST, event_no, 56);

SIZE(SPEC_SUBTRACT_INFO, 50);
AT(SPEC_SUBTRACT_INFO, kind, 0);
AT(SPEC_SUBTRACT_INFO, background, 24);

SIZE(ZERN_SPEC_DATA, 16);
AT(ZERN_SPEC_DATA, mz, 0);
AT(ZERN_SPEC_DATA, intensity, 8);

SIZE(SPEC_PRECURSOR, 72);
AT(SPEC_PRECURSOR, mass, 0);

/* The odd size shows that nothing is padded at the end either: state at 135 has two bytes left.
   Many fields are therefore unaligned, for instance all_scans at 18, right behind the four-byte
   count at 14. */
SIZE(ZERN_MASS_SPEC, 137);
AT(ZERN_MASS_SPEC, segment_no, 2);
AT(ZERN_MASS_SPEC, scan_no, 4);
AT(ZERN_MASS_SPEC, event_no, 8);
AT(ZERN_MASS_SPEC, total_intensity, 10);
AT(ZERN_MASS_SPEC, all_scan_count, 14);
AT(ZERN_MASS_SPEC, all_scans, 18);
AT(ZERN_MASS_SPEC, centroid_scan_count, 22);
AT(ZERN_MASS_SPEC, centroid_scans, 26);
AT(ZERN_MASS_SPEC, profile_scan_count, 30);
AT(ZERN_MASS_SPEC, profile_scans, 34);
AT(ZERN_MASS_SPEC, background_scan_no, 38);
AT(ZERN_MASS_SPEC, background_scan_count, 42);
AT(ZERN_MASS_SPEC, background_scans, 46);
AT(ZERN_MASS_SPEC, profile_max_intensity, 50);
AT(ZERN_MASS_SPEC, base_peak_intensity, 54);
AT(ZERN_MASS_SPEC, header_value, 58);
/* The next field is at 70, which leaves four bytes here: room for a pointer, not for the 72 bytes
   of a SPEC_PRECURSOR. */
AT(ZERN_MASS_SPEC, precursor, 66);
AT(ZERN_MASS_SPEC, retention_time, 70);
AT(ZERN_MASS_SPEC, centroid_count, 74);
AT(ZERN_MASS_SPEC, profile_count, 78);
AT(ZERN_MASS_SPEC, centroid_points, 82);
AT(ZERN_MASS_SPEC, profile_saturated, 86);
AT(ZERN_MASS_SPEC, centroid_saturated, 87);
AT(ZERN_MASS_SPEC, profile_points, 88);
AT(ZERN_MASS_SPEC, polarity, 92);
AT(ZERN_MASS_SPEC, ion_mode, 94);
AT(ZERN_MASS_SPEC, averaged_scan_count, 96);
AT(ZERN_MASS_SPEC, averaged_scans, 100);
AT(ZERN_MASS_SPEC, base_peak_mz, 112);
AT(ZERN_MASS_SPEC, acquisition_type, 120);
AT(ZERN_MASS_SPEC, compression_mode, 122);
AT(ZERN_MASS_SPEC, sample_width, 124);
AT(ZERN_MASS_SPEC, spare, 125);
AT(ZERN_MASS_SPEC, auto_msms_event, 126);
AT(ZERN_MASS_SPEC, averaged, 128);
AT(ZERN_MASS_SPEC, subtract_info_count, 129);
/* The one-byte averaged at 128 pushes the count to 129 and this pointer to 131, an odd address
   relative to the record. */
AT(ZERN_MASS_SPEC, subtract_infos, 131);
AT(ZERN_MASS_SPEC, state, 135);

/* This list and the two after it have the same shape: two bytes, then a pointer at 2, 6 bytes in
   total. */
SIZE(MS_AVERAGED_SCANLIST, 6);
AT(MS_AVERAGED_SCANLIST, values, 2);

SIZE(RETENSION_TIMELIST, 6);
AT(RETENSION_TIMELIST, values, 2);

SIZE(LOOP_TIMELIST, 6);
AT(LOOP_TIMELIST, values, 2);

/* Two parallel pointers follow the first two bytes: 2 + 4 + 4 = 10. */
SIZE(IDENT_MASS_LIST, 10);
AT(IDENT_MASS_LIST, start_masses, 2);
AT(IDENT_MASS_LIST, end_masses, 6);

SIZE(ACT_INT, 52);
AT(ACT_INT, target_intensity, 4);
AT(ACT_INT, ident_intensities, 12);

/* Single-byte fields among wider ones make the later offsets odd. The byte at 62, for example,
   puts the eight-byte include_ion_nmz at 63, and the next field follows at 71. */
SIZE(DDA_PRECURSOR_FILTER, 92);
AT(DDA_PRECURSOR_FILTER, sort_item, 2);
AT(DDA_PRECURSOR_FILTER, merge_band, 4);
AT(DDA_PRECURSOR_FILTER, merge_min_group_scans, 12);
AT(DDA_PRECURSOR_FILTER, merge_max_skip_scan_loops, 14);
AT(DDA_PRECURSOR_FILTER, all_precursors, 16);
AT(DDA_PRECURSOR_FILTER, mz_select, 18);
AT(DDA_PRECURSOR_FILTER, mz_start, 20);
AT(DDA_PRECURSOR_FILTER, mz_end, 28);
AT(DDA_PRECURSOR_FILTER, mz_value, 36);
AT(DDA_PRECURSOR_FILTER, mz_tolerance, 44);
AT(DDA_PRECURSOR_FILTER, charge_state_mask, 52);
AT(DDA_PRECURSOR_FILTER, monoisotopic_mask, 56);
AT(DDA_PRECURSOR_FILTER, intensity_threshold, 57);
AT(DDA_PRECURSOR_FILTER, select_intensity, 61);
AT(DDA_PRECURSOR_FILTER, select_include_ion, 62);
AT(DDA_PRECURSOR_FILTER, include_ion_nmz, 63);
AT(DDA_PRECURSOR_FILTER, select_spectrum_pattern, 71);
AT(DDA_PRECURSOR_FILTER, spectrum_pattern, 72);
AT(DDA_PRECURSOR_FILTER, exclude_saturated, 74);
AT(DDA_PRECURSOR_FILTER, start_time, 76);
AT(DDA_PRECURSOR_FILTER, end_time, 84);

SIZE(SEGMENT_PARAM, 16);
AT(SEGMENT_PARAM, key_ids, 4);
AT(SEGMENT_PARAM, start_time, 8);
AT(SEGMENT_PARAM, end_time, 12);

/* Here the pointer lies at 4, not at 2 as in CHROM_ARRAY, so the two array records are not
   interchangeable. */
SIZE(SEGMENT_ARRAY, 8);
AT(SEGMENT_ARRAY, segments, 4);

/* The fixed_ fields are checked like the others because they take up room: fixed_after_charge
   fills the six bytes from 14 to 20, and changing it would move everything behind it. */
SIZE(PRECURSOR_DEPENDENT, 97);
AT(PRECURSOR_DEPENDENT, fixed_after_segment, 2);
AT(PRECURSOR_DEPENDENT, survey_event_no, 6);
AT(PRECURSOR_DEPENDENT, ms_stage, 8);
AT(PRECURSOR_DEPENDENT, charge_state, 10);
AT(PRECURSOR_DEPENDENT, fixed_after_charge, 14);
AT(PRECURSOR_DEPENDENT, fixed_before_event, 20);
AT(PRECURSOR_DEPENDENT, dependent_event_no, 24);
AT(PRECURSOR_DEPENDENT, fixed_after_event, 26);
AT(PRECURSOR_DEPENDENT, time_count, 30);
AT(PRECURSOR_DEPENDENT, times, 32);
AT(PRECURSOR_DEPENDENT, fixed_after_times, 36);
AT(PRECURSOR_DEPENDENT, scan_count, 44);
AT(PRECURSOR_DEPENDENT, scans, 46);
AT(PRECURSOR_DEPENDENT, fixed_list_count, 50);
AT(PRECURSOR_DEPENDENT, fixed_list32, 52);
AT(PRECURSOR_DEPENDENT, fixed_list64, 56);
AT(PRECURSOR_DEPENDENT, select_method, 60);
AT(PRECURSOR_DEPENDENT, select_index, 64);
AT(PRECURSOR_DEPENDENT, monoisotopic, 68);
/* Eight bytes from 69 to 77, unaligned because the monoisotopic field before it has one byte. */
AT(PRECURSOR_DEPENDENT, base_peak_intensity, 69);
AT(PRECURSOR_DEPENDENT, precursor_mz, 77);
AT(PRECURSOR_DEPENDENT, precursor_intensity, 85);
AT(PRECURSOR_DEPENDENT, select_method_copy, 93);

SIZE(PRECURSOR_SURVEY, 28);
AT(PRECURSOR_SURVEY, polarity, 2);
AT(PRECURSOR_SURVEY, ms_stage, 4);
AT(PRECURSOR_SURVEY, event_no, 6);
AT(PRECURSOR_SURVEY, acquisition_type, 8);
AT(PRECURSOR_SURVEY, interface_type, 10);
AT(PRECURSOR_SURVEY, time_count, 12);
AT(PRECURSOR_SURVEY, times, 14);
AT(PRECURSOR_SURVEY, compound_name, 18);
AT(PRECURSOR_SURVEY, dependent_count, 22);
AT(PRECURSOR_SURVEY, dependents, 24);

SIZE(PRECURSOR_RESULT, 6);
AT(PRECURSOR_RESULT, surveys, 2);
