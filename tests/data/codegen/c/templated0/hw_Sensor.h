/* hw_Sensor.h - C, No markers */
/* Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME */
#ifndef HW_SENSOR_H
#define HW_SENSOR_H

/* NOTE: namespace used as part of filename. */

/* -- Module: Sensor -- */

int hw_Sensor_read();


extern int m_level; //= 0;


#endif /* HW_SENSOR_H */
