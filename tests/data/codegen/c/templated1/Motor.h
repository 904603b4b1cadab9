/* Motor.h - C, Medium markers */
/* Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME */
#ifndef MOTOR_H
#define MOTOR_H
/*#UBLK-BEG-HEADERH*/
/*#UBLK-END-HEADERH*/

/* motor header text */


#include <stdio.h>
#include "types.h"


struct Engine;

struct Motor;
struct Engine;

/**
 * Drives the belt.
 * One per line.
 */
/* CMODULE=kv:00000000-0000-0000-0000-000000000050 */

/* -- Module: Motor -- */
/*#UBLK-BEG-CLASSDEF*/ /* kv:00000000-0000-0000-0000-000000000050 */
/*#UBLK-END-CLASSDEF*/


/* attr=kv:00000000-0000-0000-0000-000000000059 */
typedef unsigned int m_Handle;


   /**
    * A place on the belt.
    */
   typedef struct Point
   {
   /*#UBLK-BEG-CLASSDEF*/ /* kv:00000000-0000-0000-0000-00000000005e */
   /*#UBLK-END-CLASSDEF*/


      struct Size
      {
      /*#UBLK-BEG-CLASSDEF*/ /* kv:00000000-0000-0000-0000-000000000062 */
      /*#UBLK-END-CLASSDEF*/

      /* attr=kv:00000000-0000-0000-0000-000000000063 */
         int m_w;

      } Size;


      /* operations not allowed for struct, union or enum */

   /* attr=kv:00000000-0000-0000-0000-000000000060 */
      int m_x;
   /* attr=kv:00000000-0000-0000-0000-000000000061 */
      int m_y; //= 0;

   } Point;


   union Value
   {
   /*#UBLK-BEG-CLASSDEF*/ /* kv:00000000-0000-0000-0000-000000000065 */
   /*#UBLK-END-CLASSDEF*/

   /* attr=kv:00000000-0000-0000-0000-000000000066 */
      int m_i;
   /* attr=kv:00000000-0000-0000-0000-000000000067 */
      double m_d;

   };


   enum Color
   {
   /*#UBLK-BEG-CLASSDEF*/ /* kv:00000000-0000-0000-0000-000000000068 */
   /*#UBLK-END-CLASSDEF*/

   /* attr=kv:00000000-0000-0000-0000-000000000069 */
      Red,
   /* attr=kv:00000000-0000-0000-0000-00000000006a */
      Green,
   /* attr=kv:00000000-0000-0000-0000-00000000006b */
      Blue = 5

   };


typedef unsigned long Id;

/**
 * Starts the motor.
 */
/* METHOD=kv:00000000-0000-0000-0000-00000000006d */
void Motor_start();

/* METHOD=kv:00000000-0000-0000-0000-00000000006e */
int Motor_stop(int code /* = 0 */, char reason[16]);

/* METHOD=kv:00000000-0000-0000-0000-000000000072 */
int Motor_peek();

/* METHOD=kv:00000000-0000-0000-0000-000000000074 */
extern long clock();


/**
 * Started runs.
 */
/* attr=kv:00000000-0000-0000-0000-000000000051 */
extern int m_count; //= 0;
/* attr=kv:00000000-0000-0000-0000-000000000053 */
extern const int m_max; //= 10;
/* attr=kv:00000000-0000-0000-0000-000000000054 */
extern const char * m_name;
/* attr=kv:00000000-0000-0000-0000-000000000057 */
extern char m_buf[32];
/* attr=kv:00000000-0000-0000-0000-000000000058 */
extern void (*handler)(int);
/* attr=kv:00000000-0000-0000-0000-00000000005d */
extern long m_total;

/* asse=kv:00000000-0000-0000-0000-00000000007b */
extern Point * m_origin;

/* asse=kv:00000000-0000-0000-0000-000000000080 */
extern Point ** m_path;

/* asse=kv:00000000-0000-0000-0000-000000000085 mult=0..4 aggregation=composite */
extern Point m_corners[4];

/* asse=kv:00000000-0000-0000-0000-00000000008a */
extern Point ** m_thePointList;

/* asse=kv:00000000-0000-0000-0000-00000000008f mult=0..1 with=kv:00000000-0000-0000-0000-00000000008e */
extern struct Motor * m_theMotor;

/* asse=kv:00000000-0000-0000-0000-00000000008e mult= with=kv:00000000-0000-0000-0000-00000000008f */
extern struct Motor * m_theMotor;

/* asse=kv:00000000-0000-0000-0000-000000000094 */
extern struct Engine *m_engine;

/* attr=kv:00000000-0000-0000-0000-000000000052 */
extern double m_speed;
/* attr=kv:00000000-0000-0000-0000-00000000005b */
extern volatile int m_flags;


/*#UBLK-BEG-GLOBALH*/
/*#UBLK-END-GLOBALH*/

/* motor global text */

#endif /* MOTOR_H */
