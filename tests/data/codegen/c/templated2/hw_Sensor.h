/* hw_Sensor.h - C, Full markers */
/* Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME */
#ifndef HW_SENSOR_H
#define HW_SENSOR_H
/*#UBLK-BEG-HEADERH*/
/*#UBLK-END-HEADERH*/


/* NOTE: namespace used as part of filename. */

/* CMODULE=kv:00000000-0000-0000-0000-000000000095 */

/* -- Module: Sensor -- */
/*#UBLK-BEG-CLASSDEF*/ /* kv:00000000-0000-0000-0000-000000000095 */
/*#UBLK-END-CLASSDEF*/


/* METHOD=kv:00000000-0000-0000-0000-000000000098 */
int hw_Sensor_read();


/* attr=kv:00000000-0000-0000-0000-000000000097 */
extern int m_level; //= 0;


/*#UBLK-BEG-GLOBALH*/
/*#UBLK-END-GLOBALH*/

#endif /* HW_SENSOR_H */
