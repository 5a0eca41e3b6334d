#pragma once

/// The TOF of an m/z by a built-in law, for want of a calibration table. The magnitude of `key` chooses the slope.
void CalculateDefaultTof(double& result, double key, double mz);
