/* Motor.h - C, No markers */
/* Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME */
#ifndef MOTOR_H
#define MOTOR_H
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
/* -- Module: Motor -- */

typedef unsigned int m_Handle;


   /**
    * A place on the belt.
    */
   typedef struct Point
   {

      struct Size
      {
         int m_w;

      } Size;


      /* operations not allowed for struct, union or enum */

      int m_x;
      int m_y; //= 0;

   } Point;


   union Value
   {
      int m_i;
      double m_d;

   };


   enum Color
   {
      Red,
      Green,
      Blue = 5

   };


typedef unsigned long Id;

/**
 * Starts the motor.
 */
void Motor_start();

int Motor_stop(int code /* = 0 */, char reason[16]);

int Motor_peek();

extern long clock();


/**
 * Started runs.
 */
extern int m_count; //= 0;
extern const int m_max; //= 10;
extern const char * m_name;
extern char m_buf[32];
extern void (*handler)(int);
extern long m_total;

extern Point * m_origin;

extern Point ** m_path;

extern Point m_corners[4];

extern Point ** m_thePointList;

extern struct Motor * m_theMotor;

extern struct Motor * m_theMotor;

extern struct Engine *m_engine;

extern double m_speed;
extern volatile int m_flags;


/* motor global text */

#endif /* MOTOR_H */
